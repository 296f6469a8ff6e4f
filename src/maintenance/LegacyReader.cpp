#include "maintenance/LegacyReader.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <cstring>

namespace LegacyReader {

namespace {

constexpr char DosEndOfFile = 0x1A;

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// One line split into fields (pieces of the line), or why it could not be.
struct LineFields {
    QList<QStringView> fields;
    quint32 nulls = 0;
    QString error;
};

// Splits into out, which is reused from line to line so that its list keeps its room.
void splitLine(QStringView line, bool wasCut, LineFields &out)
{
    out.fields.clear();
    out.nulls = 0;
    out.error.clear();
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n && isBlank(line[i]))
        ++i;
    if (i == n)
        return;  // a blank line holds no field
    i = 0;
    for (;;) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i < n && line[i] == u'"') {
            const qsizetype close = line.indexOf(u'"', i + 1);
            if (close < 0) {
                out.error = wasCut ? QStringLiteral("Tırnak satır sonunda kapanmıyor "
                                                    "(satırın yalnızca ilk 50 karakteri alınır).")
                                   : QStringLiteral("Tırnak satır sonunda kapanmıyor.");
                return;
            }
            out.fields << line.mid(i + 1, close - i - 1);
            i = close + 1;
            while (i < n && isBlank(line[i]))
                ++i;
            if (i < n && line[i] != u',') {
                out.error = QStringLiteral("%1. alanın tırnağından sonra ayıraç yok.").arg(out.fields.size());
                return;
            }
        } else {
            qsizetype end = line.indexOf(u',', i);
            if (end < 0)
                end = n;
            const QStringView text = line.mid(i, end - i).trimmed();
            if (text == u"#NULL#") {
                if (out.fields.size() < 32)
                    out.nulls |= 1u << out.fields.size();
                out.fields << QStringView();
            } else {
                out.fields << text;
            }
            i = end;
        }
        if (i >= n)
            break;
        ++i;  // the separator; a separator at the very end leaves one more, empty field
    }
}

QString fieldCountText(int have, int want)
{
    return QStringLiteral("%1 alan var, bir kayıt %2 alandır.").arg(have).arg(want);
}

} // namespace

QString oldFileName(Layout layout)
{
    switch (layout) {
    case Layout::Units: return QStringLiteral("YER-AK4.TXT");
    case Layout::Classes: return QStringLiteral("HES-AK4.TXT");
    case Layout::Vouchers: return QStringLiteral("ENVARTA4.TXT");
    }
    return {};
}

QString transferFileName(Layout layout)
{
    switch (layout) {
    case Layout::Units: return QStringLiteral("YER-AK5.TXT");
    case Layout::Classes: return QStringLiteral("HES-AK5.TXT");
    case Layout::Vouchers: return QStringLiteral("ENVARTA5.TXT");
    }
    return {};
}

int fieldsPerRecord(Layout layout) { return layout == Layout::Vouchers ? 22 : 2; }

int lineCut(Layout layout) { return layout == Layout::Vouchers ? 0 : 50; }

QString findFile(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (folder.trimmed().isEmpty() || !dir.exists())
        return {};
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

namespace {

// Both code pages give every byte one character: the 256 characters are read
// once through the system's decoder, then a file is decoded a byte at a time.
struct CodePage {
    bool valid = false;
    char16_t chars[256] = {};
};

CodePage makeCodePage(const char *name)
{
    CodePage page;
    QStringDecoder decoder(name);
    if (!decoder.isValid())
        return page;
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString chars = decoder.decode(all);
    if (chars.size() != 256)  // a byte the code page leaves undefined reads as U+FFFD
        return page;
    for (int i = 0; i < 256; ++i)
        page.chars[i] = chars.at(i).unicode();
    page.valid = true;
    return page;
}

const CodePage &codePage(Form form)
{
    static const CodePage dos = makeCodePage("IBM857");
    static const CodePage windows = makeCodePage("windows-1254");
    return form == Form::Old ? dos : windows;
}

} // namespace

namespace {

// Bytes of the file as the characters of the converted form: the code page
// read, and in the old form its quotes, separators and blanks put in their places.
void decodeInto(const CodePage &page, Form form, const char *data, qsizetype n, char16_t *out)
{
    const auto *in = reinterpret_cast<const uchar *>(data);
    for (qsizetype i = 0; i < n; ++i)
        out[i] = page.chars[in[i]];
    if (form != Form::Old)
        return;
    for (qsizetype i = 0; i < n; ++i) {
        switch (out[i]) {
        case u'&': out[i] = u'"'; break;
        case u'\'': out[i] = u','; break;
        case u'"': out[i] = u' '; break;
        default: break;
        }
    }
}

} // namespace

QString decode(const QByteArray &bytes, const Format &format)
{
    const CodePage &page = codePage(format.form);
    if (!page.valid)
        return {};
    // The DOS end-of-file mark at the very end is no text.
    qsizetype size = bytes.size();
    while (size > 0 && bytes.at(size - 1) == DosEndOfFile)
        --size;
    QString text(size, Qt::Uninitialized);
    decodeInto(page, format.form, bytes.constData(), size, reinterpret_cast<char16_t *>(text.data()));
    return text;
}

namespace {

constexpr qsizetype PieceSize = 1 << 20;  // bytes read at a time

// Splits decoded lines into records and hands them over, in file order.
class Splitter {
public:
    Splitter(const Format &format, const Handlers &handlers)
        : m_want(fieldsPerRecord(format.layout)),
          m_spansLines(format.layout == Layout::Vouchers),
          m_handlers(handlers)
    {
        m_lf.fields.reserve(32);
    }

    // One line without its end; false when the record handler asked to stop.
    // damaged: why the line cannot be read, when it cannot.
    bool line(QStringView text, bool wasCut, const QString &damaged, int lineNo, qint64 end)
    {
        m_end = end;
        if (!damaged.isEmpty()) {
            refusePending();
            refuse(lineNo, damaged);
            return !m_stop;
        }
        splitLine(text, wasCut, m_lf);
        if (!m_lf.error.isEmpty()) {
            refusePending();
            refuse(lineNo, m_lf.error);
            return !m_stop;
        }
        const int have = int(m_lf.fields.size());
        if (have == 0)
            return true;  // blank lines stand between records

        if (!m_spansLines) {
            if (have == m_want) {
                m_pending.line = lineNo;
                append();
                emitPending();
            } else if (have < m_want) {
                refuse(lineNo, QStringLiteral("Kayıt eksik: ") + fieldCountText(have, m_want));
            } else {
                refuse(lineNo, QStringLiteral("Kayıt satır sonunda bitmiyor: satırda ") + fieldCountText(have, m_want));
            }
            return !m_stop;
        }

        // A voucher record may run over several lines but must end where a line ends.
        if (!m_pending.fields.isEmpty() && m_pending.fields.size() + have > m_want)
            refusePending();  // the lines before were a short record; this line starts anew
        if (m_pending.fields.isEmpty())
            m_pending.line = lineNo;
        if (m_pending.fields.size() + have > m_want) {
            refuse(lineNo, QStringLiteral("Kayıt satır sonunda bitmiyor: satırda ") + fieldCountText(have, m_want));
            clearPending();
            return !m_stop;
        }
        append();
        if (m_pending.fields.size() == m_want)
            emitPending();
        return !m_stop;
    }

    void finish()
    {
        if (!m_pending.fields.isEmpty() && !m_stop) {
            refuse(m_pending.line, QStringLiteral("Dosya bir kaydın ortasında bitiyor: ")
                                       + fieldCountText(int(m_pending.fields.size()), m_want));
            clearPending();
        }
    }

    bool stopped() const { return m_stop; }

private:
    void append()
    {
        const int base = int(m_pending.fields.size());
        if (base == 0)
            m_pending.fields.reserve(m_want);
        for (int i = 0; i < m_lf.fields.size() && base + i < 32; ++i)
            if ((m_lf.nulls >> i) & 1u)
                m_pending.nulls |= 1u << (base + i);
        for (QStringView f : std::as_const(m_lf.fields))
            m_pending.fields.append(f.isNull() ? QString() : f.toString());
    }
    void clearPending()
    {
        m_pending.fields.clear();
        m_pending.nulls = 0;
    }
    void emitPending()
    {
        m_pending.number = ++m_recordNumber;
        m_pending.end = m_end;
        if (m_handlers.record && !m_handlers.record(m_pending))
            m_stop = true;
        clearPending();
    }
    void refuse(int line, const QString &reason)
    {
        ++m_recordNumber;
        if (m_handlers.problem)
            m_handlers.problem(Problem{m_recordNumber, line, reason});
    }
    void refusePending()
    {
        if (m_pending.fields.isEmpty())
            return;
        refuse(m_pending.line, QStringLiteral("Kayıt eksik: ") + fieldCountText(int(m_pending.fields.size()), m_want));
        clearPending();
    }

    const int m_want;
    const bool m_spansLines;
    const Handlers &m_handlers;
    LineFields m_lf;
    Record m_pending;
    int m_recordNumber = 0;
    qint64 m_end = 0;
    bool m_stop = false;
};

// Reads pieces of the bytes, cuts them into lines, decodes each line and hands it to the splitter.
End readLines(QIODevice &device, const Format &format, const Handlers &handlers)
{
    End end;
    const CodePage &page = codePage(format.form);
    if (!page.valid) {
        end.error = QStringLiteral("Bu bilgisayarda eski programın kod sayfası okunamıyor.");
        return end;
    }
    const int cut = lineCut(format.layout);
    // Bytes of a line kept at most: a cut line needs its cut and one more
    // character (to know it was cut) and a possible carriage return.
    const qsizetype keep = cut > 0 ? cut + 2 : LongestLine + 1;

    Splitter splitter(format, handlers);
    QByteArray piece(PieceSize, Qt::Uninitialized);
    QByteArray carry;        // the start of a line begun in an earlier piece (at most keep bytes)
    bool carryLong = false;  // the line had more bytes than were kept
    QString text;            // the decoded line, reused
    qint64 consumed = 0;     // bytes before the current piece
    bool anyByte = false;    // something stands after the last line end
    bool atLineStart = true;

    auto emitLine = [&](const char *data, qsizetype size, bool more, qint64 lineEnd) {
        ++end.lines;
        qsizetype n = std::min(size, keep);
        more = more || size > keep;
        if (!more && n > 0 && data[n - 1] == '\r')
            --n;
        // End-of-file marks that close a line (the last one, or a file joined
        // after it) are no part of the record.
        while (!more && n > 0 && data[n - 1] == DosEndOfFile)
            --n;
        text.resize(n);
        decodeInto(page, format.form, data, n, reinterpret_cast<char16_t *>(text.data()));
        QStringView view(text);
        bool wasCut = false;
        QString damaged;
        if (cut > 0) {
            // Only the first characters of a line count.
            if (more || view.size() > cut) {
                view = view.left(cut);
                wasCut = true;
            }
        } else if (more || view.size() > LongestLine) {
            damaged = QStringLiteral("Satır %1 karakterden uzun; bir kayıt olamaz.").arg(LongestLine);
        }
        // A mark inside the record: the file is damaged there.
        if (damaged.isEmpty() && std::memchr(data, DosEndOfFile, size_t(view.size())))
            damaged = QStringLiteral("Kaydın içinde dosya sonu işareti (1A) var; dosya bu kayıtta bozuk.");
        return splitter.line(view, wasCut, damaged, end.lines, lineEnd);
    };

    // DOS end-of-file marks (1A) at the start or the end of a line stand
    // between records (the mark at the end of the file, or a file joined after
    // another) and are read past; a mark inside a record refuses that record,
    // never the rest of the file.
    while (!splitter.stopped()) {
        const qint64 got = device.read(piece.data(), piece.size());
        if (got < 0) {
            end.error = device.errorString();
            return end;
        }
        if (got == 0)
            break;
        const qsizetype size = qsizetype(got);
        const char *data = piece.constData();
        qsizetype start = 0;
        while (start < size && !splitter.stopped()) {
            if (atLineStart) {
                while (start < size && data[start] == DosEndOfFile)
                    ++start;
                if (start == size)
                    break;
                atLineStart = false;
            }
            const void *nl = std::memchr(data + start, '\n', size_t(size - start));
            if (!nl) {
                const qsizetype rest = size - start;
                const qsizetype room = std::max<qsizetype>(0, keep - carry.size());
                carry.append(data + start, std::min(rest, room));
                carryLong = carryLong || rest > room;
                anyByte = true;
                break;
            }
            const qsizetype at = static_cast<const char *>(nl) - data;
            const qint64 lineEnd = consumed + at + 1;
            if (carry.isEmpty() && !carryLong) {
                emitLine(data + start, at - start, false, lineEnd);
            } else {
                const qsizetype room = std::max<qsizetype>(0, keep - carry.size());
                carry.append(data + start, std::min(at - start, room));
                emitLine(carry.constData(), carry.size(), carryLong || at - start > room, lineEnd);
                carry.clear();
                carryLong = false;
            }
            anyByte = false;
            atLineStart = true;
            start = at + 1;
        }
        consumed += got;
        end.bytes = consumed;
    }
    if (!splitter.stopped() && anyByte)
        emitLine(carry.constData(), carry.size(), carryLong, end.bytes);
    splitter.finish();
    end.stopped = splitter.stopped();
    end.ok = true;
    return end;
}

} // namespace

End stream(const QByteArray &bytes, const Format &format, const Handlers &handlers)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readLines(buffer, format, handlers);
}

End streamFile(const QString &path, const Format &format, const Handlers &handlers)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        End e;
        e.error = QStringLiteral("%1 okunamadı: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return e;
    }
    End e = readLines(file, format, handlers);
    if (!e.ok && !e.error.isEmpty())
        e.error = QStringLiteral("%1 okunamadı: %2").arg(QDir::toNativeSeparators(path), e.error);
    return e;
}

namespace {

Result keepAll(const std::function<End(const Handlers &)> &read)
{
    Result result;
    Handlers h;
    h.record = [&](const Record &r) {
        result.records << r;
        return true;
    };
    h.problem = [&](const Problem &p) { result.problems << p; };
    const End e = read(h);
    result.ok = e.ok;
    result.error = e.error;
    result.lines = e.lines;
    result.bytes = e.bytes;
    return result;
}

} // namespace

Result parse(const QByteArray &bytes, const Format &format)
{
    return keepAll([&](const Handlers &h) { return stream(bytes, format, h); });
}

Result readFile(const QString &path, const Format &format)
{
    return keepAll([&](const Handlers &h) { return streamFile(path, format, h); });
}

Source Source::file(const QString &path, const Format &format)
{
    Source s;
    s.m_path = path;
    s.m_format = format;
    const QFileInfo info(path);
    s.m_size = info.size();
    s.m_modified = info.lastModified().toMSecsSinceEpoch();
    return s;
}

Source Source::bytes(const QByteArray &bytes, const Format &format)
{
    Source s;
    s.m_bytes = bytes;
    s.m_format = format;
    s.m_size = bytes.size();
    return s;
}

Source::Source(const Result &read) : m_read(&read), m_size(read.bytes) {}

End Source::read(const Handlers &handlers) const
{
    if (m_read) {
        End e;
        e.ok = m_read->ok;
        e.error = m_read->error;
        e.lines = m_read->lines;
        e.bytes = m_read->bytes;
        if (!e.ok)
            return e;
        // The reader's refusals and the records, in file order.
        qsizetype p = 0;
        const QList<Problem> &problems = m_read->problems;
        for (const Record &r : m_read->records) {
            for (; p < problems.size() && problems.at(p).record < r.number; ++p)
                if (handlers.problem)
                    handlers.problem(problems.at(p));
            if (handlers.record && !handlers.record(r)) {
                e.stopped = true;
                return e;
            }
        }
        for (; p < problems.size(); ++p)
            if (handlers.problem)
                handlers.problem(problems.at(p));
        return e;
    }
    if (!m_path.isEmpty())
        return streamFile(m_path, m_format, handlers);
    return stream(m_bytes, m_format, handlers);
}

qint64 Source::size() const { return m_size; }

bool Source::changed() const
{
    if (m_path.isEmpty())
        return false;
    const QFileInfo info(m_path);
    return !info.exists() || info.size() != m_size || info.lastModified().toMSecsSinceEpoch() != m_modified;
}

namespace {

// The Turkish letters (with â î û) where each family of code pages puts them.
struct LetterPlaces {
    bool dos[256] = {};
    bool windows[256] = {};
    LetterPlaces()
    {
        for (uchar b : {0x80, 0x81, 0x83, 0x87, 0x8C, 0x8D, 0x94, 0x96, 0x98, 0x99, 0x9A, 0x9E, 0x9F, 0xA6, 0xA7})
            dos[b] = true;
        for (uchar b : {0xC2, 0xC7, 0xCE, 0xD0, 0xD6, 0xDB, 0xDC, 0xDD, 0xDE, 0xE2, 0xE7, 0xEE, 0xF0, 0xF6, 0xFB,
                        0xFC, 0xFD, 0xFE})
            windows[b] = true;
    }
};

} // namespace

void EncodingCount::add(const char *data, qsizetype size)
{
    static const LetterPlaces places;
    const auto *in = reinterpret_cast<const uchar *>(data);
    for (qsizetype i = 0; i < size; ++i) {
        const uchar b = in[i];
        if (b < 0x80) {
            m_need = 0;
            continue;
        }
        ++m_high;
        m_dos += places.dos[b];
        m_windows += places.windows[b];
        if (m_need > 0 && (b & 0xC0) == 0x80) {
            ++m_have;
            if (--m_need == 0)
                m_utf8 += m_have;
            continue;
        }
        m_need = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
        m_have = 1;
    }
}

Encoding EncodingCount::verdict() const
{
    if (m_high == 0)
        return Encoding::Plain;
    // A stray pair in another code page may read as UTF-8; a UTF-8 file is
    // made of little else above 127.
    if (m_utf8 * 2 > m_high)
        return Encoding::Utf8;
    if (m_windows > m_dos)
        return Encoding::Windows;
    if (m_dos > 0)
        return Encoding::Dos;
    return Encoding::Unknown;
}

Encoding encodingOf(const QByteArray &bytes)
{
    EncodingCount count;
    count.add(bytes.constData(), bytes.size());
    return count.verdict();
}

QString encodingProblem(const QString &fileName, Encoding found, Form form)
{
    const bool wrong = form == Form::Old ? found == Encoding::Utf8 || found == Encoding::Windows
                                         : found == Encoding::Utf8 || found == Encoding::Dos;
    if (!wrong)
        return {};
    const QString expected = form == Form::Old ? QStringLiteral("eski programın DOS Türkçe kod sayfasında (IBM857)")
                                               : QStringLiteral("Windows Türkçe kod sayfasında (1254)");
    QString seen;
    switch (found) {
    case Encoding::Utf8: seen = QStringLiteral("UTF-8 olarak"); break;
    case Encoding::Windows: seen = QStringLiteral("Windows Türkçe (1254) ya da Latin kod sayfasında"); break;
    default: seen = QStringLiteral("DOS Türkçe kod sayfasında (IBM857)"); break;
    }
    return QStringLiteral("%1 dosyası %2 yazılmamış, %3 kaydedilmiş görünüyor. Bu haliyle aktarılırsa "
                          "Türkçe harfleri (Ş, İ, Ğ, ı ...) başka harfler olarak kaydedilir.")
        .arg(fileName, expected, seen);
}

QString Source::encodingProblem() const
{
    if (m_read)
        return {};
    EncodingCount count;
    QString name = QStringLiteral("Aktarma");
    if (m_path.isEmpty()) {
        count.add(m_bytes.constData(), m_bytes.size());
    } else {
        name = QFileInfo(m_path).fileName();
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return {};  // the reading says why
        QByteArray piece(PieceSize, Qt::Uninitialized);
        for (qint64 got; (got = file.read(piece.data(), piece.size())) > 0;)
            count.add(piece.constData(), qsizetype(got));
    }
    return LegacyReader::encodingProblem(name, count.verdict(), m_format.form);
}

} // namespace LegacyReader
