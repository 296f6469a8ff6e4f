#include "maintenance/LegacyReader.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace LegacyReader {

namespace {

constexpr char DosEndOfFile = 0x1A;

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// One line split into fields, or why it could not be.
struct LineFields {
    QStringList fields;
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
            out.fields << line.mid(i + 1, close - i - 1).toString();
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
                out.fields << QString();
            } else {
                out.fields << text.toString();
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

QString decode(const QByteArray &bytes, const Format &format)
{
    QStringDecoder decoder(format.form == Form::Old ? "IBM857" : "windows-1254");
    if (!decoder.isValid())
        return {};
    // A DOS end-of-file mark ends the text (a code page may give its byte another character).
    const qsizetype eof = bytes.indexOf(DosEndOfFile);
    QString text = decoder.decode(eof >= 0 ? QByteArrayView(bytes).first(eof) : QByteArrayView(bytes));
    if (format.form == Form::Old) {
        // The old version's characters take their places in the converted form.
        QChar *c = text.data();
        QChar *const end = c + text.size();
        for (; c != end; ++c) {
            switch (c->unicode()) {
            case u'&': *c = u'"'; break;
            case u'\'': *c = u','; break;
            case u'"': *c = u' '; break;
            default: break;
            }
        }
    }
    return text;
}

Result parse(const QByteArray &bytes, const Format &format)
{
    Result result;
    {
        QStringDecoder probe(format.form == Form::Old ? "IBM857" : "windows-1254");
        if (!probe.isValid()) {
            result.error = QStringLiteral("Bu bilgisayarda eski programın kod sayfası okunamıyor.");
            return result;
        }
    }
    const QString text = decode(bytes, format);
    const int want = fieldsPerRecord(format.layout);
    const int cut = lineCut(format.layout);
    const bool spansLines = format.layout == Layout::Vouchers;

    result.records.reserve(text.count(u'\n') + 1);
    Record pending;
    int recordNumber = 0;
    auto emitRecord = [&](Record &r) {
        r.number = ++recordNumber;
        result.records << std::move(r);
        r = Record();
    };
    auto refuse = [&](int line, const QString &reason) {
        result.problems << Problem{++recordNumber, line, reason};
    };
    auto refusePending = [&] {
        if (pending.fields.isEmpty())
            return;
        refuse(pending.line, QStringLiteral("Kayıt eksik: ") + fieldCountText(int(pending.fields.size()), want));
        pending = Record();
    };
    auto append = [&](Record &r, LineFields &lf) {
        const int base = int(r.fields.size());
        if (base == 0)
            r.fields.reserve(want);
        for (int i = 0; i < lf.fields.size() && base + i < 32; ++i)
            if ((lf.nulls >> i) & 1u)
                r.nulls |= 1u << (base + i);
        for (QString &f : lf.fields)
            r.fields.append(std::move(f));
    };

    const QStringView all(text);
    qsizetype start = 0;
    int lineNo = 0;
    LineFields lf;
    lf.fields.reserve(32);
    while (start < all.size()) {
        qsizetype end = all.indexOf(u'\n', start);
        const qsizetype next = end < 0 ? all.size() : end + 1;
        if (end < 0)
            end = all.size();
        QStringView line = all.mid(start, end - start);
        start = next;
        ++lineNo;
        if (line.endsWith(u'\r'))
            line.chop(1);
        bool wasCut = false;
        if (cut > 0 && line.size() > cut) {
            line = line.left(cut);
            wasCut = true;
        }

        splitLine(line, wasCut, lf);
        if (!lf.error.isEmpty()) {
            refusePending();
            refuse(lineNo, lf.error);
            continue;
        }
        const int have = int(lf.fields.size());
        if (have == 0)
            continue;  // blank lines stand between records

        if (!spansLines) {
            if (have == want) {
                Record r;
                r.line = lineNo;
                append(r, lf);
                emitRecord(r);
            } else if (have < want) {
                refuse(lineNo, QStringLiteral("Kayıt eksik: ") + fieldCountText(have, want));
            } else {
                refuse(lineNo, QStringLiteral("Kayıt satır sonunda bitmiyor: satırda ") + fieldCountText(have, want));
            }
            continue;
        }

        // A voucher record may run over several lines but must end where a line ends.
        if (!pending.fields.isEmpty() && pending.fields.size() + have > want)
            refusePending();  // the lines before were a short record; this line starts anew
        if (pending.fields.isEmpty())
            pending.line = lineNo;
        if (pending.fields.size() + have > want) {
            refuse(lineNo, QStringLiteral("Kayıt satır sonunda bitmiyor: satırda ") + fieldCountText(have, want));
            pending = Record();
            continue;
        }
        append(pending, lf);
        if (pending.fields.size() == want)
            emitRecord(pending);
    }
    result.lines = lineNo;
    if (!pending.fields.isEmpty())
        refuse(pending.line, QStringLiteral("Dosya bir kaydın ortasında bitiyor: ")
                                 + fieldCountText(int(pending.fields.size()), want));
    result.ok = true;
    return result;
}

Result readFile(const QString &path, const Format &format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Result r;
        r.error = QStringLiteral("%1 okunamadı: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return r;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        Result r;
        r.error = QStringLiteral("%1 okunamadı: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return r;
    }
    return parse(bytes, format);
}

} // namespace LegacyReader
