// PdfGlyphNames.cpp - the glyph name tables and the face-to-file maps.
//
// The glyph list is the Adobe Glyph List, table version 1.2, as Adobe
// published it for converting between Unicode values and glyph names. Each
// pair is written once (X below) so that the two parallel tables cannot drift
// apart.
#include "PdfGlyphNames.h"

// clang-format off
const CString g_aWinAnsiGlyphNames[WIN_ANSI_GLYPH_COUNT] = {
    "W00", "W01", "W02", "W03", "macron", "breve", "dotaccent", "W07",  // 0-7
    "ring", "W09", "W0a", "W0b", "W0c", "W0d", "W0e", "W0f",  // 8-15
    "hungarumlaut", "ogonek", "caron", "W13", "W14", "W15", "W16", "W17",  // 16-23
    "W18", "W19", "W1a", "W1b", "W1c", "W1d", "W1e", "W1f",  // 24-31
    "space", "exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand", "quotesingle",  // 32-39
    "parenleft", "parenright", "asterisk", "plus", "comma", "hyphen", "period", "slash",  // 40-47
    "zero", "one", "two", "three", "four", "five", "six", "seven",  // 48-55
    "eight", "nine", "colon", "semicolon", "less", "equal", "greater", "question",  // 56-63
    "at", "A", "B", "C", "D", "E", "F", "G",  // 64-71
    "H", "I", "J", "K", "L", "M", "N", "O",  // 72-79
    "P", "Q", "R", "S", "T", "U", "V", "W",  // 80-87
    "X", "Y", "Z", "bracketleft", "backslash", "bracketright", "asciicircum", "underscore",  // 88-95
    "grave", "a", "b", "c", "d", "e", "f", "g",  // 96-103
    "h", "i", "j", "k", "l", "m", "n", "o",  // 104-111
    "p", "q", "r", "s", "t", "u", "v", "w",  // 112-119
    "x", "y", "z", "braceleft", "bar", "braceright", "asciitilde", "W7f",  // 120-127
    "W80", "W81", "quotesinglbase", "W83", "quotedblbase", "ellipsis", "dagger", "daggerdbl",  // 128-135
    "asciicircum", "perthousand", "Scaron", "guilsinglleft", "OE", "W8d", "W8e", "W8f",  // 136-143
    "W90", "quoteleft", "quoteright", "quotedblleft", "quotedblright", "bullet1", "endash", "emdash",  // 144-151
    "asciitilde", "trademark", "scaron", "guilsinglright", "oe", "W9d", "W9e", "Ydieresis",  // 152-159
    "reqspace", "exclamdown", "cent", "sterling", "currency", "yen", "brokenbar", "section",  // 160-167
    "dieresis", "copyright", "ordfeminine", "guillemotleft", "logicalnot", "syllable", "registered", "overbar",  // 168-175
    "degree", "plusminus", "twosuperior", "threesuperior", "acute", "mu", "paragraph", "periodcentered",  // 176-183
    "cedilla", "onesuperior", "ordmasculine", "guillemotright", "onequarter", "onehalf", "threequarters", "questiondown",  // 184-191
    "Agrave", "Aacute", "Acircumflex", "Atilde", "Adieresis", "Aring", "AE", "Ccedilla",  // 192-199
    "Egrave", "Eacute", "Ecircumflex", "Edieresis", "Igrave", "Iacute", "Icircumflex", "Idieresis",  // 200-207
    "Eth", "Ntilde", "Ograve", "Oacute", "Ocircumflex", "Otilde", "Odieresis", "multiply",  // 208-215
    "Oslash", "Ugrave", "Uacute", "Ucircumflex", "Udieresis", "Yacute", "Thorn", "germandbls",  // 216-223
    "agrave", "aacute", "acircumflex", "atilde", "adieresis", "aring", "ae", "ccedilla",  // 224-231
    "egrave", "eacute", "ecircumflex", "edieresis", "igrave", "iacute", "icircumflex", "idieresis",  // 232-239
    "eth", "ntilde", "ograve", "oacute", "ocircumflex", "otilde", "odieresis", "divide",  // 240-247
    "oslash", "ugrave", "uacute", "ucircumflex", "udieresis", "yacute", "thorn", "ydieresis",  // 248-255
};

#define ZEL_GLYPH_LIST(X) \
  X("A", 0x0041) X("AE", 0x00C6) X("AEacute", 0x01FC) X("AEsmall", 0xF7E6) X("Aacute", 0x00C1) \
  X("Aacutesmall", 0xF7E1) X("Abreve", 0x0102) X("Acircumflex", 0x00C2) X("Acircumflexsmall", 0xF7E2) \
  X("Acute", 0xF6C9) X("Acutesmall", 0xF7B4) X("Adieresis", 0x00C4) X("Adieresissmall", 0xF7E4) \
  X("Agrave", 0x00C0) X("Agravesmall", 0xF7E0) X("Alpha", 0x0391) X("Alphatonos", 0x0386) X("Amacron", 0x0100) \
  X("Aogonek", 0x0104) X("Aring", 0x00C5) X("Aringacute", 0x01FA) X("Aringsmall", 0xF7E5) X("Asmall", 0xF761) \
  X("Atilde", 0x00C3) X("Atildesmall", 0xF7E3) X("B", 0x0042) X("Beta", 0x0392) X("Brevesmall", 0xF6F4) \
  X("Bsmall", 0xF762) X("C", 0x0043) X("Cacute", 0x0106) X("Caron", 0xF6CA) X("Caronsmall", 0xF6F5) \
  X("Ccaron", 0x010C) X("Ccedilla", 0x00C7) X("Ccedillasmall", 0xF7E7) X("Ccircumflex", 0x0108) \
  X("Cdotaccent", 0x010A) X("Cedillasmall", 0xF7B8) X("Chi", 0x03A7) X("Circumflexsmall", 0xF6F6) \
  X("Csmall", 0xF763) X("D", 0x0044) X("Dcaron", 0x010E) X("Dcroat", 0x0110) X("Delta", 0x2206) \
  X("Delta", 0x0394) X("Dieresis", 0xF6CB) X("DieresisAcute", 0xF6CC) X("DieresisGrave", 0xF6CD) \
  X("Dieresissmall", 0xF7A8) X("Dotaccentsmall", 0xF6F7) X("Dsmall", 0xF764) X("E", 0x0045) X("Eacute", 0x00C9) \
  X("Eacutesmall", 0xF7E9) X("Ebreve", 0x0114) X("Ecaron", 0x011A) X("Ecircumflex", 0x00CA) \
  X("Ecircumflexsmall", 0xF7EA) X("Edieresis", 0x00CB) X("Edieresissmall", 0xF7EB) X("Edotaccent", 0x0116) \
  X("Egrave", 0x00C8) X("Egravesmall", 0xF7E8) X("Emacron", 0x0112) X("Eng", 0x014A) X("Eogonek", 0x0118) \
  X("Epsilon", 0x0395) X("Epsilontonos", 0x0388) X("Esmall", 0xF765) X("Eta", 0x0397) X("Etatonos", 0x0389) \
  X("Eth", 0x00D0) X("Ethsmall", 0xF7F0) X("Euro", 0x20AC) X("F", 0x0046) X("Fsmall", 0xF766) X("G", 0x0047) \
  X("Gamma", 0x0393) X("Gbreve", 0x011E) X("Gcaron", 0x01E6) X("Gcircumflex", 0x011C) X("Gcommaaccent", 0x0122) \
  X("Gdotaccent", 0x0120) X("Grave", 0xF6CE) X("Gravesmall", 0xF760) X("Gsmall", 0xF767) X("H", 0x0048) \
  X("H18533", 0x25CF) X("H18543", 0x25AA) X("H18551", 0x25AB) X("H22073", 0x25A1) X("Hbar", 0x0126) \
  X("Hcircumflex", 0x0124) X("Hsmall", 0xF768) X("Hungarumlaut", 0xF6CF) X("Hungarumlautsmall", 0xF6F8) \
  X("I", 0x0049) X("IJ", 0x0132) X("Iacute", 0x00CD) X("Iacutesmall", 0xF7ED) X("Ibreve", 0x012C) \
  X("Icircumflex", 0x00CE) X("Icircumflexsmall", 0xF7EE) X("Idieresis", 0x00CF) X("Idieresissmall", 0xF7EF) \
  X("Idotaccent", 0x0130) X("Ifraktur", 0x2111) X("Igrave", 0x00CC) X("Igravesmall", 0xF7EC) \
  X("Imacron", 0x012A) X("Iogonek", 0x012E) X("Iota", 0x0399) X("Iotadieresis", 0x03AA) X("Iotatonos", 0x038A) \
  X("Ismall", 0xF769) X("Itilde", 0x0128) X("J", 0x004A) X("Jcircumflex", 0x0134) X("Jsmall", 0xF76A) \
  X("K", 0x004B) X("Kappa", 0x039A) X("Kcommaaccent", 0x0136) X("Ksmall", 0xF76B) X("L", 0x004C) \
  X("LL", 0xF6BF) X("Lacute", 0x0139) X("Lambda", 0x039B) X("Lcaron", 0x013D) X("Lcommaaccent", 0x013B) \
  X("Ldot", 0x013F) X("Lslash", 0x0141) X("Lslashsmall", 0xF6F9) X("Lsmall", 0xF76C) X("M", 0x004D) \
  X("Macron", 0xF6D0) X("Macronsmall", 0xF7AF) X("Msmall", 0xF76D) X("Mu", 0x039C) X("N", 0x004E) \
  X("Nacute", 0x0143) X("Ncaron", 0x0147) X("Ncommaaccent", 0x0145) X("Nsmall", 0xF76E) X("Ntilde", 0x00D1) \
  X("Ntildesmall", 0xF7F1) X("Nu", 0x039D) X("O", 0x004F) X("OE", 0x0152) X("OEsmall", 0xF6FA) \
  X("Oacute", 0x00D3) X("Oacutesmall", 0xF7F3) X("Obreve", 0x014E) X("Ocircumflex", 0x00D4) \
  X("Ocircumflexsmall", 0xF7F4) X("Odieresis", 0x00D6) X("Odieresissmall", 0xF7F6) X("Ogoneksmall", 0xF6FB) \
  X("Ograve", 0x00D2) X("Ogravesmall", 0xF7F2) X("Ohorn", 0x01A0) X("Ohungarumlaut", 0x0150) \
  X("Omacron", 0x014C) X("Omega", 0x2126) X("Omega", 0x03A9) X("Omegatonos", 0x038F) X("Omicron", 0x039F) \
  X("Omicrontonos", 0x038C) X("Oslash", 0x00D8) X("Oslashacute", 0x01FE) X("Oslashsmall", 0xF7F8) \
  X("Osmall", 0xF76F) X("Otilde", 0x00D5) X("Otildesmall", 0xF7F5) X("P", 0x0050) X("Phi", 0x03A6) \
  X("Pi", 0x03A0) X("Psi", 0x03A8) X("Psmall", 0xF770) X("Q", 0x0051) X("Qsmall", 0xF771) X("R", 0x0052) \
  X("Racute", 0x0154) X("Rcaron", 0x0158) X("Rcommaaccent", 0x0156) X("Rfraktur", 0x211C) X("Rho", 0x03A1) \
  X("Ringsmall", 0xF6FC) X("Rsmall", 0xF772) X("S", 0x0053) X("SF010000", 0x250C) X("SF020000", 0x2514) \
  X("SF030000", 0x2510) X("SF040000", 0x2518) X("SF050000", 0x253C) X("SF060000", 0x252C) X("SF070000", 0x2534) \
  X("SF080000", 0x251C) X("SF090000", 0x2524) X("SF100000", 0x2500) X("SF110000", 0x2502) X("SF190000", 0x2561) \
  X("SF200000", 0x2562) X("SF210000", 0x2556) X("SF220000", 0x2555) X("SF230000", 0x2563) X("SF240000", 0x2551) \
  X("SF250000", 0x2557) X("SF260000", 0x255D) X("SF270000", 0x255C) X("SF280000", 0x255B) X("SF360000", 0x255E) \
  X("SF370000", 0x255F) X("SF380000", 0x255A) X("SF390000", 0x2554) X("SF400000", 0x2569) X("SF410000", 0x2566) \
  X("SF420000", 0x2560) X("SF430000", 0x2550) X("SF440000", 0x256C) X("SF450000", 0x2567) X("SF460000", 0x2568) \
  X("SF470000", 0x2564) X("SF480000", 0x2565) X("SF490000", 0x2559) X("SF500000", 0x2558) X("SF510000", 0x2552) \
  X("SF520000", 0x2553) X("SF530000", 0x256B) X("SF540000", 0x256A) X("Sacute", 0x015A) X("Scaron", 0x0160) \
  X("Scaronsmall", 0xF6FD) X("Scedilla", 0x015E) X("Scedilla", 0xF6C1) X("Scircumflex", 0x015C) \
  X("Scommaaccent", 0x0218) X("Sigma", 0x03A3) X("Ssmall", 0xF773) X("T", 0x0054) X("Tau", 0x03A4) \
  X("Tbar", 0x0166) X("Tcaron", 0x0164) X("Tcommaaccent", 0x0162) X("Tcommaaccent", 0x021A) X("Theta", 0x0398) \
  X("Thorn", 0x00DE) X("Thornsmall", 0xF7FE) X("Tildesmall", 0xF6FE) X("Tsmall", 0xF774) X("U", 0x0055) \
  X("Uacute", 0x00DA) X("Uacutesmall", 0xF7FA) X("Ubreve", 0x016C) X("Ucircumflex", 0x00DB) \
  X("Ucircumflexsmall", 0xF7FB) X("Udieresis", 0x00DC) X("Udieresissmall", 0xF7FC) X("Ugrave", 0x00D9) \
  X("Ugravesmall", 0xF7F9) X("Uhorn", 0x01AF) X("Uhungarumlaut", 0x0170) X("Umacron", 0x016A) \
  X("Uogonek", 0x0172) X("Upsilon", 0x03A5) X("Upsilon1", 0x03D2) X("Upsilondieresis", 0x03AB) \
  X("Upsilontonos", 0x038E) X("Uring", 0x016E) X("Usmall", 0xF775) X("Utilde", 0x0168) X("V", 0x0056) \
  X("Vsmall", 0xF776) X("W", 0x0057) X("Wacute", 0x1E82) X("Wcircumflex", 0x0174) X("Wdieresis", 0x1E84) \
  X("Wgrave", 0x1E80) X("Wsmall", 0xF777) X("X", 0x0058) X("Xi", 0x039E) X("Xsmall", 0xF778) X("Y", 0x0059) \
  X("Yacute", 0x00DD) X("Yacutesmall", 0xF7FD) X("Ycircumflex", 0x0176) X("Ydieresis", 0x0178) \
  X("Ydieresissmall", 0xF7FF) X("Ygrave", 0x1EF2) X("Ysmall", 0xF779) X("Z", 0x005A) X("Zacute", 0x0179) \
  X("Zcaron", 0x017D) X("Zcaronsmall", 0xF6FF) X("Zdotaccent", 0x017B) X("Zeta", 0x0396) X("Zsmall", 0xF77A) \
  X("a", 0x0061) X("aacute", 0x00E1) X("abreve", 0x0103) X("acircumflex", 0x00E2) X("acute", 0x00B4) \
  X("acutecomb", 0x0301) X("adieresis", 0x00E4) X("ae", 0x00E6) X("aeacute", 0x01FD) X("afii00208", 0x2015) \
  X("afii10017", 0x0410) X("afii10018", 0x0411) X("afii10019", 0x0412) X("afii10020", 0x0413) \
  X("afii10021", 0x0414) X("afii10022", 0x0415) X("afii10023", 0x0401) X("afii10024", 0x0416) \
  X("afii10025", 0x0417) X("afii10026", 0x0418) X("afii10027", 0x0419) X("afii10028", 0x041A) \
  X("afii10029", 0x041B) X("afii10030", 0x041C) X("afii10031", 0x041D) X("afii10032", 0x041E) \
  X("afii10033", 0x041F) X("afii10034", 0x0420) X("afii10035", 0x0421) X("afii10036", 0x0422) \
  X("afii10037", 0x0423) X("afii10038", 0x0424) X("afii10039", 0x0425) X("afii10040", 0x0426) \
  X("afii10041", 0x0427) X("afii10042", 0x0428) X("afii10043", 0x0429) X("afii10044", 0x042A) \
  X("afii10045", 0x042B) X("afii10046", 0x042C) X("afii10047", 0x042D) X("afii10048", 0x042E) \
  X("afii10049", 0x042F) X("afii10050", 0x0490) X("afii10051", 0x0402) X("afii10052", 0x0403) \
  X("afii10053", 0x0404) X("afii10054", 0x0405) X("afii10055", 0x0406) X("afii10056", 0x0407) \
  X("afii10057", 0x0408) X("afii10058", 0x0409) X("afii10059", 0x040A) X("afii10060", 0x040B) \
  X("afii10061", 0x040C) X("afii10062", 0x040E) X("afii10063", 0xF6C4) X("afii10064", 0xF6C5) \
  X("afii10065", 0x0430) X("afii10066", 0x0431) X("afii10067", 0x0432) X("afii10068", 0x0433) \
  X("afii10069", 0x0434) X("afii10070", 0x0435) X("afii10071", 0x0451) X("afii10072", 0x0436) \
  X("afii10073", 0x0437) X("afii10074", 0x0438) X("afii10075", 0x0439) X("afii10076", 0x043A) \
  X("afii10077", 0x043B) X("afii10078", 0x043C) X("afii10079", 0x043D) X("afii10080", 0x043E) \
  X("afii10081", 0x043F) X("afii10082", 0x0440) X("afii10083", 0x0441) X("afii10084", 0x0442) \
  X("afii10085", 0x0443) X("afii10086", 0x0444) X("afii10087", 0x0445) X("afii10088", 0x0446) \
  X("afii10089", 0x0447) X("afii10090", 0x0448) X("afii10091", 0x0449) X("afii10092", 0x044A) \
  X("afii10093", 0x044B) X("afii10094", 0x044C) X("afii10095", 0x044D) X("afii10096", 0x044E) \
  X("afii10097", 0x044F) X("afii10098", 0x0491) X("afii10099", 0x0452) X("afii10100", 0x0453) \
  X("afii10101", 0x0454) X("afii10102", 0x0455) X("afii10103", 0x0456) X("afii10104", 0x0457) \
  X("afii10105", 0x0458) X("afii10106", 0x0459) X("afii10107", 0x045A) X("afii10108", 0x045B) \
  X("afii10109", 0x045C) X("afii10110", 0x045E) X("afii10145", 0x040F) X("afii10146", 0x0462) \
  X("afii10147", 0x0472) X("afii10148", 0x0474) X("afii10192", 0xF6C6) X("afii10193", 0x045F) \
  X("afii10194", 0x0463) X("afii10195", 0x0473) X("afii10196", 0x0475) X("afii10831", 0xF6C7) \
  X("afii10832", 0xF6C8) X("afii10846", 0x04D9) X("afii299", 0x200E) X("afii300", 0x200F) X("afii301", 0x200D) \
  X("afii57381", 0x066A) X("afii57388", 0x060C) X("afii57392", 0x0660) X("afii57393", 0x0661) \
  X("afii57394", 0x0662) X("afii57395", 0x0663) X("afii57396", 0x0664) X("afii57397", 0x0665) \
  X("afii57398", 0x0666) X("afii57399", 0x0667) X("afii57400", 0x0668) X("afii57401", 0x0669) \
  X("afii57403", 0x061B) X("afii57407", 0x061F) X("afii57409", 0x0621) X("afii57410", 0x0622) \
  X("afii57411", 0x0623) X("afii57412", 0x0624) X("afii57413", 0x0625) X("afii57414", 0x0626) \
  X("afii57415", 0x0627) X("afii57416", 0x0628) X("afii57417", 0x0629) X("afii57418", 0x062A) \
  X("afii57419", 0x062B) X("afii57420", 0x062C) X("afii57421", 0x062D) X("afii57422", 0x062E) \
  X("afii57423", 0x062F) X("afii57424", 0x0630) X("afii57425", 0x0631) X("afii57426", 0x0632) \
  X("afii57427", 0x0633) X("afii57428", 0x0634) X("afii57429", 0x0635) X("afii57430", 0x0636) \
  X("afii57431", 0x0637) X("afii57432", 0x0638) X("afii57433", 0x0639) X("afii57434", 0x063A) \
  X("afii57440", 0x0640) X("afii57441", 0x0641) X("afii57442", 0x0642) X("afii57443", 0x0643) \
  X("afii57444", 0x0644) X("afii57445", 0x0645) X("afii57446", 0x0646) X("afii57448", 0x0648) \
  X("afii57449", 0x0649) X("afii57450", 0x064A) X("afii57451", 0x064B) X("afii57452", 0x064C) \
  X("afii57453", 0x064D) X("afii57454", 0x064E) X("afii57455", 0x064F) X("afii57456", 0x0650) \
  X("afii57457", 0x0651) X("afii57458", 0x0652) X("afii57470", 0x0647) X("afii57505", 0x06A4) \
  X("afii57506", 0x067E) X("afii57507", 0x0686) X("afii57508", 0x0698) X("afii57509", 0x06AF) \
  X("afii57511", 0x0679) X("afii57512", 0x0688) X("afii57513", 0x0691) X("afii57514", 0x06BA) \
  X("afii57519", 0x06D2) X("afii57534", 0x06D5) X("afii57636", 0x20AA) X("afii57645", 0x05BE) \
  X("afii57658", 0x05C3) X("afii57664", 0x05D0) X("afii57665", 0x05D1) X("afii57666", 0x05D2) \
  X("afii57667", 0x05D3) X("afii57668", 0x05D4) X("afii57669", 0x05D5) X("afii57670", 0x05D6) \
  X("afii57671", 0x05D7) X("afii57672", 0x05D8) X("afii57673", 0x05D9) X("afii57674", 0x05DA) \
  X("afii57675", 0x05DB) X("afii57676", 0x05DC) X("afii57677", 0x05DD) X("afii57678", 0x05DE) \
  X("afii57679", 0x05DF) X("afii57680", 0x05E0) X("afii57681", 0x05E1) X("afii57682", 0x05E2) \
  X("afii57683", 0x05E3) X("afii57684", 0x05E4) X("afii57685", 0x05E5) X("afii57686", 0x05E6) \
  X("afii57687", 0x05E7) X("afii57688", 0x05E8) X("afii57689", 0x05E9) X("afii57690", 0x05EA) \
  X("afii57694", 0xFB2A) X("afii57695", 0xFB2B) X("afii57700", 0xFB4B) X("afii57705", 0xFB1F) \
  X("afii57716", 0x05F0) X("afii57717", 0x05F1) X("afii57718", 0x05F2) X("afii57723", 0xFB35) \
  X("afii57793", 0x05B4) X("afii57794", 0x05B5) X("afii57795", 0x05B6) X("afii57796", 0x05BB) \
  X("afii57797", 0x05B8) X("afii57798", 0x05B7) X("afii57799", 0x05B0) X("afii57800", 0x05B2) \
  X("afii57801", 0x05B1) X("afii57802", 0x05B3) X("afii57803", 0x05C2) X("afii57804", 0x05C1) \
  X("afii57806", 0x05B9) X("afii57807", 0x05BC) X("afii57839", 0x05BD) X("afii57841", 0x05BF) \
  X("afii57842", 0x05C0) X("afii57929", 0x02BC) X("afii61248", 0x2105) X("afii61289", 0x2113) \
  X("afii61352", 0x2116) X("afii61573", 0x202C) X("afii61574", 0x202D) X("afii61575", 0x202E) \
  X("afii61664", 0x200C) X("afii63167", 0x066D) X("afii64937", 0x02BD) X("agrave", 0x00E0) X("aleph", 0x2135) \
  X("alpha", 0x03B1) X("alphatonos", 0x03AC) X("amacron", 0x0101) X("ampersand", 0x0026) \
  X("ampersandsmall", 0xF726) X("angle", 0x2220) X("angleleft", 0x2329) X("angleright", 0x232A) \
  X("anoteleia", 0x0387) X("aogonek", 0x0105) X("approxequal", 0x2248) X("aring", 0x00E5) \
  X("aringacute", 0x01FB) X("arrowboth", 0x2194) X("arrowdblboth", 0x21D4) X("arrowdbldown", 0x21D3) \
  X("arrowdblleft", 0x21D0) X("arrowdblright", 0x21D2) X("arrowdblup", 0x21D1) X("arrowdown", 0x2193) \
  X("arrowhorizex", 0xF8E7) X("arrowleft", 0x2190) X("arrowright", 0x2192) X("arrowup", 0x2191) \
  X("arrowupdn", 0x2195) X("arrowupdnbse", 0x21A8) X("arrowvertex", 0xF8E6) X("asciicircum", 0x005E) \
  X("asciitilde", 0x007E) X("asterisk", 0x002A) X("asteriskmath", 0x2217) X("asuperior", 0xF6E9) \
  X("at", 0x0040) X("atilde", 0x00E3) X("b", 0x0062) X("backslash", 0x005C) X("bar", 0x007C) X("beta", 0x03B2) \
  X("block", 0x2588) X("braceex", 0xF8F4) X("braceleft", 0x007B) X("braceleftbt", 0xF8F3) \
  X("braceleftmid", 0xF8F2) X("bracelefttp", 0xF8F1) X("braceright", 0x007D) X("bracerightbt", 0xF8FE) \
  X("bracerightmid", 0xF8FD) X("bracerighttp", 0xF8FC) X("bracketleft", 0x005B) X("bracketleftbt", 0xF8F0) \
  X("bracketleftex", 0xF8EF) X("bracketlefttp", 0xF8EE) X("bracketright", 0x005D) X("bracketrightbt", 0xF8FB) \
  X("bracketrightex", 0xF8FA) X("bracketrighttp", 0xF8F9) X("breve", 0x02D8) X("brokenbar", 0x00A6) \
  X("bsuperior", 0xF6EA) X("bullet", 0x2022) X("c", 0x0063) X("cacute", 0x0107) X("caron", 0x02C7) \
  X("carriagereturn", 0x21B5) X("ccaron", 0x010D) X("ccedilla", 0x00E7) X("ccircumflex", 0x0109) \
  X("cdotaccent", 0x010B) X("cedilla", 0x00B8) X("cent", 0x00A2) X("centinferior", 0xF6DF) \
  X("centoldstyle", 0xF7A2) X("centsuperior", 0xF6E0) X("chi", 0x03C7) X("circle", 0x25CB) \
  X("circlemultiply", 0x2297) X("circleplus", 0x2295) X("circumflex", 0x02C6) X("club", 0x2663) \
  X("colon", 0x003A) X("colonmonetary", 0x20A1) X("comma", 0x002C) X("commaaccent", 0xF6C3) \
  X("commainferior", 0xF6E1) X("commasuperior", 0xF6E2) X("congruent", 0x2245) X("copyright", 0x00A9) \
  X("copyrightsans", 0xF8E9) X("copyrightserif", 0xF6D9) X("currency", 0x00A4) X("cyrBreve", 0xF6D1) \
  X("cyrFlex", 0xF6D2) X("cyrbreve", 0xF6D4) X("cyrflex", 0xF6D5) X("d", 0x0064) X("dagger", 0x2020) \
  X("daggerdbl", 0x2021) X("dblGrave", 0xF6D3) X("dblgrave", 0xF6D6) X("dcaron", 0x010F) X("dcroat", 0x0111) \
  X("degree", 0x00B0) X("delta", 0x03B4) X("diamond", 0x2666) X("dieresis", 0x00A8) X("dieresisacute", 0xF6D7) \
  X("dieresisgrave", 0xF6D8) X("dieresistonos", 0x0385) X("divide", 0x00F7) X("dkshade", 0x2593) \
  X("dnblock", 0x2584) X("dollar", 0x0024) X("dollarinferior", 0xF6E3) X("dollaroldstyle", 0xF724) \
  X("dollarsuperior", 0xF6E4) X("dong", 0x20AB) X("dotaccent", 0x02D9) X("dotbelowcomb", 0x0323) \
  X("dotlessi", 0x0131) X("dotlessj", 0xF6BE) X("dotmath", 0x22C5) X("dsuperior", 0xF6EB) X("e", 0x0065) \
  X("eacute", 0x00E9) X("ebreve", 0x0115) X("ecaron", 0x011B) X("ecircumflex", 0x00EA) X("edieresis", 0x00EB) \
  X("edotaccent", 0x0117) X("egrave", 0x00E8) X("eight", 0x0038) X("eightinferior", 0x2088) \
  X("eightoldstyle", 0xF738) X("eightsuperior", 0x2078) X("element", 0x2208) X("ellipsis", 0x2026) \
  X("emacron", 0x0113) X("emdash", 0x2014) X("emptyset", 0x2205) X("endash", 0x2013) X("eng", 0x014B) \
  X("eogonek", 0x0119) X("epsilon", 0x03B5) X("epsilontonos", 0x03AD) X("equal", 0x003D) \
  X("equivalence", 0x2261) X("estimated", 0x212E) X("esuperior", 0xF6EC) X("eta", 0x03B7) X("etatonos", 0x03AE) \
  X("eth", 0x00F0) X("exclam", 0x0021) X("exclamdbl", 0x203C) X("exclamdown", 0x00A1) \
  X("exclamdownsmall", 0xF7A1) X("exclamsmall", 0xF721) X("existential", 0x2203) X("f", 0x0066) \
  X("female", 0x2640) X("ff", 0xFB00) X("ffi", 0xFB03) X("ffl", 0xFB04) X("fi", 0xFB01) X("figuredash", 0x2012) \
  X("filledbox", 0x25A0) X("filledrect", 0x25AC) X("five", 0x0035) X("fiveeighths", 0x215D) \
  X("fiveinferior", 0x2085) X("fiveoldstyle", 0xF735) X("fivesuperior", 0x2075) X("fl", 0xFB02) \
  X("florin", 0x0192) X("four", 0x0034) X("fourinferior", 0x2084) X("fouroldstyle", 0xF734) \
  X("foursuperior", 0x2074) X("fraction", 0x2044) X("fraction", 0x2215) X("franc", 0x20A3) X("g", 0x0067) \
  X("gamma", 0x03B3) X("gbreve", 0x011F) X("gcaron", 0x01E7) X("gcircumflex", 0x011D) X("gcommaaccent", 0x0123) \
  X("gdotaccent", 0x0121) X("germandbls", 0x00DF) X("gradient", 0x2207) X("grave", 0x0060) \
  X("gravecomb", 0x0300) X("greater", 0x003E) X("greaterequal", 0x2265) X("guillemotleft", 0x00AB) \
  X("guillemotright", 0x00BB) X("guilsinglleft", 0x2039) X("guilsinglright", 0x203A) X("h", 0x0068) \
  X("hbar", 0x0127) X("hcircumflex", 0x0125) X("heart", 0x2665) X("hookabovecomb", 0x0309) X("house", 0x2302) \
  X("hungarumlaut", 0x02DD) X("hyphen", 0x002D) X("hyphen", 0x00AD) X("hypheninferior", 0xF6E5) \
  X("hyphensuperior", 0xF6E6) X("i", 0x0069) X("iacute", 0x00ED) X("ibreve", 0x012D) X("icircumflex", 0x00EE) \
  X("idieresis", 0x00EF) X("igrave", 0x00EC) X("ij", 0x0133) X("imacron", 0x012B) X("infinity", 0x221E) \
  X("integral", 0x222B) X("integralbt", 0x2321) X("integralex", 0xF8F5) X("integraltp", 0x2320) \
  X("intersection", 0x2229) X("invbullet", 0x25D8) X("invcircle", 0x25D9) X("invsmileface", 0x263B) \
  X("iogonek", 0x012F) X("iota", 0x03B9) X("iotadieresis", 0x03CA) X("iotadieresistonos", 0x0390) \
  X("iotatonos", 0x03AF) X("isuperior", 0xF6ED) X("itilde", 0x0129) X("j", 0x006A) X("jcircumflex", 0x0135) \
  X("k", 0x006B) X("kappa", 0x03BA) X("kcommaaccent", 0x0137) X("kgreenlandic", 0x0138) X("l", 0x006C) \
  X("lacute", 0x013A) X("lambda", 0x03BB) X("lcaron", 0x013E) X("lcommaaccent", 0x013C) X("ldot", 0x0140) \
  X("less", 0x003C) X("lessequal", 0x2264) X("lfblock", 0x258C) X("lira", 0x20A4) X("ll", 0xF6C0) \
  X("logicaland", 0x2227) X("logicalnot", 0x00AC) X("logicalor", 0x2228) X("longs", 0x017F) \
  X("lozenge", 0x25CA) X("lslash", 0x0142) X("lsuperior", 0xF6EE) X("ltshade", 0x2591) X("m", 0x006D) \
  X("macron", 0x00AF) X("macron", 0x02C9) X("male", 0x2642) X("minus", 0x2212) X("minute", 0x2032) \
  X("msuperior", 0xF6EF) X("mu", 0x00B5) X("mu", 0x03BC) X("multiply", 0x00D7) X("musicalnote", 0x266A) \
  X("musicalnotedbl", 0x266B) X("n", 0x006E) X("nacute", 0x0144) X("napostrophe", 0x0149) X("ncaron", 0x0148) \
  X("ncommaaccent", 0x0146) X("nine", 0x0039) X("nineinferior", 0x2089) X("nineoldstyle", 0xF739) \
  X("ninesuperior", 0x2079) X("notelement", 0x2209) X("notequal", 0x2260) X("notsubset", 0x2284) \
  X("nsuperior", 0x207F) X("ntilde", 0x00F1) X("nu", 0x03BD) X("numbersign", 0x0023) X("o", 0x006F) \
  X("oacute", 0x00F3) X("obreve", 0x014F) X("ocircumflex", 0x00F4) X("odieresis", 0x00F6) X("oe", 0x0153) \
  X("ogonek", 0x02DB) X("ograve", 0x00F2) X("ohorn", 0x01A1) X("ohungarumlaut", 0x0151) X("omacron", 0x014D) \
  X("omega", 0x03C9) X("omega1", 0x03D6) X("omegatonos", 0x03CE) X("omicron", 0x03BF) X("omicrontonos", 0x03CC) \
  X("one", 0x0031) X("onedotenleader", 0x2024) X("oneeighth", 0x215B) X("onefitted", 0xF6DC) \
  X("onehalf", 0x00BD) X("oneinferior", 0x2081) X("oneoldstyle", 0xF731) X("onequarter", 0x00BC) \
  X("onesuperior", 0x00B9) X("onethird", 0x2153) X("openbullet", 0x25E6) X("ordfeminine", 0x00AA) \
  X("ordmasculine", 0x00BA) X("orthogonal", 0x221F) X("oslash", 0x00F8) X("oslashacute", 0x01FF) \
  X("osuperior", 0xF6F0) X("otilde", 0x00F5) X("p", 0x0070) X("paragraph", 0x00B6) X("parenleft", 0x0028) \
  X("parenleftbt", 0xF8ED) X("parenleftex", 0xF8EC) X("parenleftinferior", 0x208D) \
  X("parenleftsuperior", 0x207D) X("parenlefttp", 0xF8EB) X("parenright", 0x0029) X("parenrightbt", 0xF8F8) \
  X("parenrightex", 0xF8F7) X("parenrightinferior", 0x208E) X("parenrightsuperior", 0x207E) \
  X("parenrighttp", 0xF8F6) X("partialdiff", 0x2202) X("percent", 0x0025) X("period", 0x002E) \
  X("periodcentered", 0x00B7) X("periodcentered", 0x2219) X("periodinferior", 0xF6E7) \
  X("periodsuperior", 0xF6E8) X("perpendicular", 0x22A5) X("perthousand", 0x2030) X("peseta", 0x20A7) \
  X("phi", 0x03C6) X("phi1", 0x03D5) X("pi", 0x03C0) X("plus", 0x002B) X("plusminus", 0x00B1) \
  X("prescription", 0x211E) X("product", 0x220F) X("propersubset", 0x2282) X("propersuperset", 0x2283) \
  X("proportional", 0x221D) X("psi", 0x03C8) X("q", 0x0071) X("question", 0x003F) X("questiondown", 0x00BF) \
  X("questiondownsmall", 0xF7BF) X("questionsmall", 0xF73F) X("quotedbl", 0x0022) X("quotedblbase", 0x201E) \
  X("quotedblleft", 0x201C) X("quotedblright", 0x201D) X("quoteleft", 0x2018) X("quotereversed", 0x201B) \
  X("quoteright", 0x2019) X("quotesinglbase", 0x201A) X("quotesingle", 0x0027) X("r", 0x0072) \
  X("racute", 0x0155) X("radical", 0x221A) X("radicalex", 0xF8E5) X("rcaron", 0x0159) X("rcommaaccent", 0x0157) \
  X("reflexsubset", 0x2286) X("reflexsuperset", 0x2287) X("registered", 0x00AE) X("registersans", 0xF8E8) \
  X("registerserif", 0xF6DA) X("revlogicalnot", 0x2310) X("rho", 0x03C1) X("ring", 0x02DA) \
  X("rsuperior", 0xF6F1) X("rtblock", 0x2590) X("rupiah", 0xF6DD) X("s", 0x0073) X("sacute", 0x015B) \
  X("scaron", 0x0161) X("scedilla", 0x015F) X("scedilla", 0xF6C2) X("scircumflex", 0x015D) \
  X("scommaaccent", 0x0219) X("second", 0x2033) X("section", 0x00A7) X("semicolon", 0x003B) X("seven", 0x0037) \
  X("seveneighths", 0x215E) X("seveninferior", 0x2087) X("sevenoldstyle", 0xF737) X("sevensuperior", 0x2077) \
  X("shade", 0x2592) X("sigma", 0x03C3) X("sigma1", 0x03C2) X("similar", 0x223C) X("six", 0x0036) \
  X("sixinferior", 0x2086) X("sixoldstyle", 0xF736) X("sixsuperior", 0x2076) X("slash", 0x002F) \
  X("smileface", 0x263A) X("space", 0x0020) X("space", 0x00A0) X("spade", 0x2660) X("ssuperior", 0xF6F2) \
  X("sterling", 0x00A3) X("suchthat", 0x220B) X("summation", 0x2211) X("sun", 0x263C) X("t", 0x0074) \
  X("tau", 0x03C4) X("tbar", 0x0167) X("tcaron", 0x0165) X("tcommaaccent", 0x0163) X("tcommaaccent", 0x021B) \
  X("therefore", 0x2234) X("theta", 0x03B8) X("theta1", 0x03D1) X("thorn", 0x00FE) X("three", 0x0033) \
  X("threeeighths", 0x215C) X("threeinferior", 0x2083) X("threeoldstyle", 0xF733) X("threequarters", 0x00BE) \
  X("threequartersemdash", 0xF6DE) X("threesuperior", 0x00B3) X("tilde", 0x02DC) X("tildecomb", 0x0303) \
  X("tonos", 0x0384) X("trademark", 0x2122) X("trademarksans", 0xF8EA) X("trademarkserif", 0xF6DB) \
  X("triagdn", 0x25BC) X("triaglf", 0x25C4) X("triagrt", 0x25BA) X("triagup", 0x25B2) X("tsuperior", 0xF6F3) \
  X("two", 0x0032) X("twodotenleader", 0x2025) X("twoinferior", 0x2082) X("twooldstyle", 0xF732) \
  X("twosuperior", 0x00B2) X("twothirds", 0x2154) X("u", 0x0075) X("uacute", 0x00FA) X("ubreve", 0x016D) \
  X("ucircumflex", 0x00FB) X("udieresis", 0x00FC) X("ugrave", 0x00F9) X("uhorn", 0x01B0) \
  X("uhungarumlaut", 0x0171) X("umacron", 0x016B) X("underscore", 0x005F) X("underscoredbl", 0x2017) \
  X("union", 0x222A) X("universal", 0x2200) X("uogonek", 0x0173) X("upblock", 0x2580) X("upsilon", 0x03C5) \
  X("upsilondieresis", 0x03CB) X("upsilondieresistonos", 0x03B0) X("upsilontonos", 0x03CD) X("uring", 0x016F) \
  X("utilde", 0x0169) X("v", 0x0076) X("w", 0x0077) X("wacute", 0x1E83) X("wcircumflex", 0x0175) \
  X("wdieresis", 0x1E85) X("weierstrass", 0x2118) X("wgrave", 0x1E81) X("x", 0x0078) X("xi", 0x03BE) \
  X("y", 0x0079) X("yacute", 0x00FD) X("ycircumflex", 0x0177) X("ydieresis", 0x00FF) X("yen", 0x00A5) \
  X("ygrave", 0x1EF3) X("z", 0x007A) X("zacute", 0x017A) X("zcaron", 0x017E) X("zdotaccent", 0x017C) \
  X("zero", 0x0030) X("zeroinferior", 0x2080) X("zerooldstyle", 0xF730) X("zerosuperior", 0x2070) \
  X("zeta", 0x03B6)
// clang-format on

const CString g_aGlyphListNames[GLYPH_LIST_SIZE] = {
#define ZEL_GLYPH_NAME(name, unicode) name,
    ZEL_GLYPH_LIST(ZEL_GLYPH_NAME)
#undef ZEL_GLYPH_NAME
};

const DWORD g_aGlyphListUnicodes[GLYPH_LIST_SIZE] = {
#define ZEL_GLYPH_UNICODE(name, unicode) unicode,
    ZEL_GLYPH_LIST(ZEL_GLYPH_UNICODE)
#undef ZEL_GLYPH_UNICODE
};

#undef ZEL_GLYPH_LIST

CMapStringToString g_mapType1FontFiles(10);
CMapStringToString g_mapTrueTypeFontFiles(10);
