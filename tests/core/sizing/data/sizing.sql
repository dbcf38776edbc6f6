-- A small reference database for the sizing tests: the unit tables with
-- the units the calculator names, two meter families and a third one whose
-- velocity range is one rounding step wide, and combinations that exercise
-- the sort order, the "N.A." rule, both pressure-loss algorithms and an
-- unknown one. DN 50 has an inside diameter of exactly 50 mm.
CREATE TABLE Key_MDB_Factor_UDensity (ID INT, a DOUBLE, Factor_UDensity DOUBLE, Dimension VARCHAR, ZelPrima INT, Aggregate VARCHAR, ORDER_ID INT);
INSERT INTO Key_MDB_Factor_UDensity VALUES (27, 0, 1.0, 'kg/l', 1, 'L', 1);
INSERT INTO Key_MDB_Factor_UDensity VALUES (29, 0, 0.001, 'kg/m³', 1, 'LG', 2);
CREATE TABLE Key_MDB_Factor_UTemperature (Id INT, a DOUBLE, b DOUBLE, Dimension VARCHAR, ZelPrima INT, Order_ID INT);
INSERT INTO Key_MDB_Factor_UTemperature VALUES (1, 273.0, 1.0, '°C', 1, 1);
CREATE TABLE Key_MDB_Factor_UPressure (ID INT, a DOUBLE, Factor_UPress DOUBLE, Dimension VARCHAR, ZelPrima INT, Order_ID INT);
INSERT INTO Key_MDB_Factor_UPressure VALUES (2, 0, 1.0, 'bar', 1, 1);
INSERT INTO Key_MDB_Factor_UPressure VALUES (3, 0, 0.001, 'mbar', 1, 2);
INSERT INTO Key_MDB_Factor_UPressure VALUES (7, 0, 0.068948, 'psi', 1, 3);
CREATE TABLE Key_MDB_Factor_UViscosity (ID INT, a DOUBLE, Factor_UViscosity DOUBLE, Dimension VARCHAR, ZelPrima INT, MultiDensity INT, Order_ID INT);
INSERT INTO Key_MDB_Factor_UViscosity VALUES (1, 0, 1.0, 'mPa.s', 1, 0, 1);
CREATE TABLE Key_MDB_Factor_UFlowRate (ID INT, a DOUBLE, Factor_UFlowRate DOUBLE, Dimension VARCHAR, ZelPrima INT, Aggregate VARCHAR, FlowType VARCHAR, ORDER_ID INT);
INSERT INTO Key_MDB_Factor_UFlowRate VALUES (2, 0, 1.0, 'l/h', 1, 'L', 'V', 1);
INSERT INTO Key_MDB_Factor_UFlowRate VALUES (7, 0, 1000.0, 'm³/h', 1, 'L', 'V', 2);
INSERT INTO Key_MDB_Factor_UFlowRate VALUES (74, 0, 1.0, 'kg/h', 1, 'L', 'M', 3);
CREATE TABLE mid_units (conversion_factor DOUBLE, conversion_flags INT, conversion_offset DOUBLE, id INT NOT NULL, sort_order INT, type_id INT, unit_name VARCHAR(20));
INSERT INTO mid_units VALUES (1.0, 0, 0.0, 92, 1, 7, 'm/s');
INSERT INTO mid_units VALUES (0.3048, 0, 0.0, 93, 2, 7, 'ft/s');
INSERT INTO mid_units VALUES (0.001, 0, 0.0, 100, 1, 8, 'mm');

CREATE TABLE mid_revisions (author VARCHAR(50), build INT, comment VARCHAR, major INT, medium INT, minor INT, revision_date DATE);
INSERT INTO mid_revisions VALUES ('test', 5, 'fixture', 2, 3, 4, '2020-01-01 00:00:00');
CREATE TABLE MDB_REVISIONS (Author VARCHAR(80), Comments VARCHAR, Revision VARCHAR(16), RevisionDate DATE);
INSERT INTO MDB_REVISIONS VALUES ('test', 'fixture', '9.9.9.9', '2020-01-01 00:00:00');

CREATE TABLE mid_devices (brantwick VARCHAR(50), id INT NOT NULL, zelmar VARCHAR(50), max_velocity DOUBLE, min_velocity DOUBLE, sort_order INT);
INSERT INTO mid_devices VALUES ('B1', 1, 'ZEL-MAG 300', 12.0, 0.001, 1);
INSERT INTO mid_devices VALUES ('B2', 2, 'ZEL-MAG 500', 12.0, 0.001, 2);
INSERT INTO mid_devices VALUES ('B3', 3, 'ZEL-MAG 900', 1.0000000000000002, 1.0, 3);
CREATE TABLE mid_converters (brantwick VARCHAR(50), id INT NOT NULL, zelmar VARCHAR(50), sort_order INT);
INSERT INTO mid_converters VALUES ('C1', 1, 'ZC 310', 2);
INSERT INTO mid_converters VALUES ('C2', 2, 'ZC 320', 1);
CREATE TABLE mid_sensors (brantwick VARCHAR(50), id INT NOT NULL, zelmar VARCHAR(50), sort_order INT);
INSERT INTO mid_sensors VALUES ('S1', 1, 'ZS 100', 1);
INSERT INTO mid_sensors VALUES ('N.A.', 2, 'N.A.', 2);
INSERT INTO mid_sensors VALUES ('S3', 3, 'ZS 300', 3);
CREATE TABLE mid_sizes (diameter DOUBLE, id INT NOT NULL, size VARCHAR(20), sort_order INT);
INSERT INTO mid_sizes VALUES (50.0, 1, 'DN 50', 2);
INSERT INTO mid_sizes VALUES (50.0, 2, '2"', 3);
INSERT INTO mid_sizes VALUES (150.0, 3, 'DN 150', 4);
INSERT INTO mid_sizes VALUES (25.0, 4, 'DN 25', 1);
CREATE TABLE mid_designs (design VARCHAR(50), id INT NOT NULL, sort_order INT);
INSERT INTO mid_designs VALUES ('FL', 1, 1);
INSERT INTO mid_designs VALUES ('SH', 2, 2);
CREATE TABLE mid_device_combinations (converter_id INT, design_id INT, device_id INT, error_base DOUBLE, error_tolerance DOUBLE, length DOUBLE, pressure_loss_algo INT, pressure_loss_factor DOUBLE, sensor_id INT, size_id INT);
-- converter, design, device, error base, tolerance, length, algorithm, factor, sensor, size
INSERT INTO mid_device_combinations VALUES (1, 0, 1, 0.3, 1.0, 200.0, 1, 0.0, 1, 1);
INSERT INTO mid_device_combinations VALUES (1, 0, 1, 0.3, 1.0, 200.0, 1, 0.0, 2, 1);
INSERT INTO mid_device_combinations VALUES (1, 2, 1, 0.3, 1.0, 200.0, 2, 6.129, 1, 1);
INSERT INTO mid_device_combinations VALUES (1, 1, 1, 0.3, 1.0, 200.0, 2, 6.129, 1, 1);
INSERT INTO mid_device_combinations VALUES (1, 0, 1, 0.3, 1.0, 200.0, 3, 0.0, 1, 2);
INSERT INTO mid_device_combinations VALUES (2, 0, 1, 0.3, 1.0, 200.0, 1, 0.0, 1, 3);
INSERT INTO mid_device_combinations VALUES (1, 0, 2, 0.2, 1.0, 150.0, 1, 0.0, 3, 4);
INSERT INTO mid_device_combinations VALUES (1, 0, 3, 0.3, 1.0, 200.0, 1, 0.0, 1, 1);
INSERT INTO mid_device_combinations VALUES (1, 0, 1, 0.3, 1.0, 200.0, 1, 0.0, 1, 99);
