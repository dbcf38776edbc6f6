-- Names for the device texts and sizes for the size-type filter.
CREATE TABLE mid_devices (id INT NOT NULL, zelmar VARCHAR(50));
INSERT INTO mid_devices VALUES (1, 'D');
CREATE TABLE mid_sensors (id INT NOT NULL, zelmar VARCHAR(50));
INSERT INTO mid_sensors VALUES (1, 'S');
CREATE TABLE mid_converters (id INT NOT NULL, zelmar VARCHAR(50));
INSERT INTO mid_converters VALUES (1, 'C');
CREATE TABLE mid_designs (id INT NOT NULL, design VARCHAR(50));
INSERT INTO mid_designs VALUES (1, 'FL');
CREATE TABLE mid_sizes (id INT NOT NULL, size VARCHAR(20), diameter DOUBLE);
INSERT INTO mid_sizes VALUES (1, 'DN 50', 52.48);
INSERT INTO mid_sizes VALUES (2, 'DN 15', 15.8);
INSERT INTO mid_sizes VALUES (3, '1/2"', 15.8);
