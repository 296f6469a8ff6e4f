#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The text files of the program's previous version, read as a stream.
//
// The old version writes its records in the DOS Turkish code page (IBM 857),
// with "&" where a field is quoted, "'" between fields and '"' standing for a
// blank (the voucher import also reads its "?" as a blank). A transfer file that was
// already converted ("...5.TXT") is in Windows code page 1254 with '"' quotes and
// "," between fields. Both are decoded and split into records here, a piece of
// the file at a time: only the record at hand is held, whatever the file's
// size. Nothing is written anywhere and the file itself is only read.
//
// A field between quotes is the text between them, commas and blanks included;
// an unquoted field is its text without blanks at either end; #NULL# (unquoted)
// stands for no value. A record that does not end where its line ends, a record
// with too few fields, a quote left open, a line too long to be a record and a
// file ending inside a record are reported with the record's number and line,
// never silently taken. A DOS end-of-file mark (1A) between records is read
// past, one inside a record refuses that record: no record after it is lost.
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
// A line of a voucher file longer than this is no record (the old version's
// records are some two hundred characters).
constexpr int LongestLine = 64 * 1024;

// The file of that name in the folder, the name compared without regard to
// letter case (an exact match first); empty when the folder has none.
QString findFile(const QString &folder, const QString &name);

struct Record {
    int number = 0;     // 1 for the first record of the file
    int line = 0;       // line of the file where it starts (1 for the first line)
    qint64 end = 0;     // bytes of the file read up to the end of the record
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

// How a reading ended.
struct End {
    bool ok = false;       // false: the file could not be read (error says why)
    QString error;
    bool stopped = false;  // the record handler asked to stop
    int lines = 0;         // lines read
    qint64 bytes = 0;      // bytes read
};

// Each record and each refusal, in file order. The record is valid only
// during the call (a field kept must be copied: it is a QString, so a copy is
// cheap); returning false stops the reading.
struct Handlers {
    std::function<bool(const Record &)> record;
    std::function<void(const Problem &)> problem;
};

// A file read whole into memory (small files and tests).
struct Result {
    bool ok = false;     // false: the file could not be read (error says why)
    QString error;
    int lines = 0;       // lines read
    qint64 bytes = 0;    // size of what was read
    QList<Record> records;
    QList<Problem> problems;  // records refused by the reader, in file order
};

// Reads the bytes as a stream.
End stream(const QByteArray &bytes, const Format &format, const Handlers &handlers);
// Reads the file (only reads it) as a stream.
End streamFile(const QString &path, const Format &format, const Handlers &handlers);

// Decodes and splits the bytes of a file, keeping every record.
Result parse(const QByteArray &bytes, const Format &format);
// Reads the file (only reads it) and keeps every record.
Result readFile(const QString &path, const Format &format);

// Decoded text as it stands before splitting: the code page read, the old
// form's characters put in their converted places, the DOS end-of-file mark
// at the very end left out.
QString decode(const QByteArray &bytes, const Format &format);

// ---- the code page a file is written in ----
// Judged by where its letters stand: the Turkish letters of IBM 857 lie at
// 0x80..0xA7, those of Windows-1254 (and ISO 8859-9, and the Ç Ö Ü of
// Latin-1) at 0xC2..0xFE, where IBM 857 has frames and signs; a UTF-8 file
// has most of its bytes above 127 in whole multi-byte sequences.
enum class Encoding {
    Plain,    // no byte above 127: every code page reads it alike
    Dos,      // IBM 857, the old version's own
    Windows,  // Windows-1254, ISO 8859-9 or Latin-1
    Utf8,
    Unknown,  // bytes above 127 that are Turkish letters in none of them
};

// Counts a file's bytes, a piece at a time.
class EncodingCount {
public:
    void add(const char *data, qsizetype size);
    Encoding verdict() const;

private:
    qint64 m_high = 0;       // bytes above 127
    qint64 m_utf8 = 0;       // of them, bytes of whole UTF-8 sequences
    qint64 m_dos = 0;        // Turkish letters of IBM 857
    qint64 m_windows = 0;    // Turkish letters of Windows-1254 / Latin
    int m_need = 0;          // continuation bytes a UTF-8 sequence still needs
    int m_have = 0;          // bytes of that sequence so far
};
Encoding encodingOf(const QByteArray &bytes);

// Empty when a file in that encoding reads right as the form; else, for the
// user, what the file looks written in and what an import of it would do.
QString encodingProblem(const QString &fileName, Encoding found, Form form);

// Where an import's records come from: a file read as a stream as often as
// the import needs to (the voucher import reads it twice), or records already
// read into memory.
class Source {
public:
    static Source file(const QString &path, const Format &format);
    static Source bytes(const QByteArray &bytes, const Format &format);
    // Records read earlier (tests, small files).
    Source(const Result &read);  // NOLINT: an import takes a Result where it takes a Source

    End read(const Handlers &handlers) const;
    // Bytes in all, for the progress of a reading (Record::end of the last record).
    qint64 size() const;
    // A file that changed since the source was made (size or time): the
    // import's passes would not see the same records.
    bool changed() const;
    // The file's bytes looked over (records already read: none to look at);
    // empty when they read right as the source's form (encodingProblem).
    QString encodingProblem() const;

private:
    Source() = default;
    QString m_path;
    QByteArray m_bytes;
    Format m_format;
    const Result *m_read = nullptr;
    qint64 m_size = 0;
    qint64 m_modified = 0;
};

} // namespace LegacyReader
