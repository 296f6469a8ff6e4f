#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The text files of the program's previous version, read once into memory.
//
// The old version writes its records in the DOS Turkish code page (IBM 857),
// with "&" where a field is quoted, "'" between fields and '"' standing for a
// blank (the voucher import also reads its "?" as a blank). A transfer file that was
// already converted ("...5.TXT") is in Windows code page 1254 with '"' quotes and
// "," between fields. Both are decoded and split into records here, in one pass;
// nothing is written anywhere and the file itself is only read.
//
// A field between quotes is the text between them, commas and blanks included;
// an unquoted field is its text without blanks at either end; #NULL# (unquoted)
// stands for no value. A record that does not end where its line ends, a record
// with too few fields, a quote left open and a file ending inside a record are
// reported with the record's number and line, never silently taken.
namespace LegacyReader {

enum class Layout {
    Units,     // YER-AK4.TXT: two fields a line, only the first 50 characters of a line count
    Classes,   // HES-AK4.TXT: the same
    Vouchers,  // ENVARTA4.TXT: 22 fields a record, whatever the line breaks; no cut
};

enum class Form {
    Old,       // the old version's own file, IBM 857, "&" quotes, "'" separators
    Transfer,  // a converted transfer file, Windows-1254, '"' quotes, "," separators
};

struct Format {
    Layout layout = Layout::Units;
    Form form = Form::Old;
};

QString oldFileName(Layout layout);       // "YER-AK4.TXT", "HES-AK4.TXT", "ENVARTA4.TXT"
QString transferFileName(Layout layout);  // "YER-AK5.TXT", "HES-AK5.TXT", "ENVARTA5.TXT"
int fieldsPerRecord(Layout layout);       // 2, 2, 22
int lineCut(Layout layout);               // 50 characters, or 0 for none

// The file of that name in the folder, the name compared without regard to
// letter case (an exact match first); empty when the folder has none.
QString findFile(const QString &folder, const QString &name);

struct Record {
    int number = 0;     // 1 for the first record of the file
    int line = 0;       // line of the file where it starts (1 for the first line)
    QStringList fields;
    quint32 nulls = 0;  // bit i set: field i was #NULL#

    bool isNull(int i) const { return (nulls >> i) & 1u; }
    QString field(int i) const { return i < fields.size() ? fields.at(i) : QString(); }
};

// A record that could not be taken, or that an import left out.
struct Problem {
    int record = 0;
    int line = 0;
    QString reason;  // Turkish, for the user
};

struct Result {
    bool ok = false;     // false: the file could not be read (error says why)
    QString error;
    int lines = 0;       // lines read
    QList<Record> records;
    QList<Problem> problems;  // records refused by the reader, in file order
};

// Decodes and splits the bytes of a file.
Result parse(const QByteArray &bytes, const Format &format);
// Reads the file (only reads it) and parses it.
Result readFile(const QString &path, const Format &format);

// Decoded text as it stands before splitting: the code page read, the old
// form's characters put in their converted places, a DOS end-of-file mark
// ending the text.
QString decode(const QByteArray &bytes, const Format &format);

} // namespace LegacyReader
