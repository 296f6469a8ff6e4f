/*
 * Checks how LegacyReader turns the bytes of old unit and voucher files into records and refusals.
 * Many cases build a small file in memory, pass it to parse with a Format and compare the records
 * and problems of the Result, along with their record and line numbers. Others go through
 * readFile, stream or streamFile, the last two handing records to a handler one at a time, or ask
 * for the verdict on a file's encoding. The test functions share no state but the two constant
 * formats and voucherFields, so none depends on another having run.
 */
#include "maintenance/LegacyReader.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace LegacyReader;

namespace {

// A record of this layout has two fields and must end on its own line, of which the first 50
// characters are read.
const Format OldUnits{Layout::Units, Form::Old};
// A record of this layout has 22 fields and may run over several lines.
const Format OldVouchers{Layout::Vouchers, Form::Old};

// 22 fields of the old voucher form, the n-th holding "n".
QByteArray voucherFields(int count)
{
    // voucherFields(3) gives &1&'&2&'&3&, with the ampersand as quote and the apostrophe as
    // separator. Counts other than 22 build records that are too short or too long.
    QByteArray line;
    for (int i = 1; i <= count; ++i) {
        // No separator follows the last field, since a trailing one would open a further, empty
        // field, as the row "empty last field" shows for units.
        if (i > 1)
            line += '\'';
        line += '&' + QByteArray::number(i) + '&';
    }
    return line;
}

} // namespace

// Qt Test finds the cases through the meta-object, so a function has to be declared under the
// private slots to be run. A slot ending in _data is no case of its own: it fills the table for
// the slot of the same name without the suffix, which then runs once for each row.
class LegacyReaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codePageLetters();
    void oldFormFields_data();
    void oldFormFields();
    void fiftyCharacterCut();
    void oneRecordALine();
    void voucherRecordOverLines();
    void shortVoucherRecordDoesNotShiftTheNext();
    void fileEndingInsideARecord();
    void dosEndOfFileMark_data();
    void dosEndOfFileMark();
    void encodingOfTheSameText_data();
    void encodingOfTheSameText();
    void transferForm();
    void emptyFile();
    void fileFoundWithoutRegardToCase();
    void streamOverPieces_data();
    void streamOverPieces();
    void lineTooLongForARecord();
    void stopFromTheHandler();
};

void LegacyReaderTest::codePageLetters()
{
    // The twelve Turkish letters of code page 857, then an accented letter (130)
    // that is "é" there and must not come out as a Windows-1254 comma-quote.
    const QByteArray bytes("&\x80\x87\x98\x99\x81\x9A\x9E\x9F\x8D\x94\xA6\xA7&'&\x82&\r\n");
    const Result r = parse(bytes, OldUnits);
    QVERIFY(r.ok);
    // A failed QCOMPARE leaves the test function, so the size check has to come before at(0),
    // which must not be called on an empty list.
    QCOMPARE(r.records.size(), 1);
    QCOMPARE(r.records.at(0).fields,
             (QStringList{QStringLiteral("ÇçİÖüÜŞşıöĞğ"), QStringLiteral("é")}));
}

void LegacyReaderTest::oldFormFields_data()
{
    // QFETCH looks a column up by its name and type, so these must match the variables fetched in
    // oldFormFields.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("fields");
    // A null and an empty QString compare equal, so comparing the field lists cannot tell #NULL#
    // from a field left empty. This column carries the difference to the isNull check.
    QTest::addColumn<bool>("secondIsNull");
    // &01&'&ARŞİV& with Ş = 158 and İ = 152
    QTest::newRow("quoted") << QByteArray("&01&'&AR\x9E\x98V&") << QStringList{"01", "ARŞİV"} << false;
    QTest::newRow("apostrophe inside quotes is a comma")
        << QByteArray("&01&'&KURUM'MUD\x9ER&") << QStringList{"01", "KURUM,MUDŞR"} << false;
    QTest::newRow("double quote is a blank")
        << QByteArray("&01&'&A\"B&") << QStringList{"01", "A B"} << false;
    QTest::newRow("quoted blanks kept") << QByteArray("& 01 &'&  AD &") << QStringList{" 01 ", "  AD "} << false;
    QTest::newRow("unquoted trimmed, zeros kept")
        << QByteArray("  007 '  DEPO  ") << QStringList{"007", "DEPO"} << false;
    QTest::newRow("null") << QByteArray("&01&'#NULL#") << QStringList{"01", QString()} << true;
    QTest::newRow("empty last field") << QByteArray("&01&'") << QStringList{"01", ""} << false;
    QTest::newRow("question mark stays") << QByteArray("&01&'&NE?&") << QStringList{"01", "NE?"} << false;
}

void LegacyReaderTest::oldFormFields()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, fields);
    QFETCH(bool, secondIsNull);
    const Result r = parse(line + "\r\n", OldUnits);
    QVERIFY(r.ok);
    // value(0) gives a default Problem when the list is empty, so the message can be built in that
    // case too, where at(0) would be out of range.
    QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems.value(0).reason));
    QCOMPARE(r.records.size(), 1);
    QCOMPARE(r.records.at(0).fields, fields);
    QCOMPARE(r.records.at(0).isNull(1), secondIsNull);
}

void LegacyReaderTest::fiftyCharacterCut()
{
    // 50 characters count: what stands after them (a third field here) is dropped.
    QByteArray fits = "&01&'&DEPO&";
    // The text so far is 11 characters long, so 39 blanks bring it to exactly 50 and the next
    // separator becomes character 51. If that were read, the record would have three fields and be
    // refused, as the &03& line in oneRecordALine is.
    fits += QByteArray(50 - fits.size(), ' ');
    fits += "'&FAZLA&";
    // The closing ampersand at character 55 is lost: the quote stays open.
    QByteArray cut = "&02&'&" + QByteArray(48, 'A') + "&";
    // The second line has six characters, 48 letters and the ampersand. Cut at 50, it keeps 44
    // letters and no closing quote.
    const Result r = parse(fits + "\r\n" + cut + "\r\n", OldUnits);
    QCOMPARE(r.records.size(), 1);
    QCOMPARE(r.records.at(0).fields, (QStringList{"01", "DEPO"}));
    QCOMPARE(r.problems.size(), 1);
    QCOMPARE(r.problems.at(0).record, 2);
    QCOMPARE(r.problems.at(0).line, 2);
    // This ties the test to the wording of the reader's Turkish message; a change to these words
    // there needs the same change here.
    QVERIFY(r.problems.at(0).reason.contains(QStringLiteral("50 karakteri")));
}

void LegacyReaderTest::oneRecordALine()
{
    const QByteArray bytes = "&01&'&A&\r\n"
                             "\r\n"
                             "&02&\r\n"           // one field only
                             "&03&'&B&'&C&\r\n"   // a third field on the line
                             "&04&'&D&\r\n";
    const Result r = parse(bytes, OldUnits);
    QCOMPARE(r.lines, 5);
    QCOMPARE(r.records.size(), 2);
    QCOMPARE(r.records.at(0).number, 1);
    QCOMPARE(r.records.at(1).fields.at(0), QStringLiteral("04"));
    QCOMPARE(r.records.at(1).number, 4);
    QCOMPARE(r.records.at(1).line, 5);
    QCOMPARE(r.problems.size(), 2);
    QCOMPARE(r.problems.at(0).record, 2);
    QCOMPARE(r.problems.at(0).line, 3);
    QVERIFY(r.problems.at(0).reason.startsWith(QStringLiteral("Kayıt eksik")));
    QCOMPARE(r.problems.at(1).line, 4);
    QVERIFY(r.problems.at(1).reason.contains(QStringLiteral("satır sonunda bitmiyor")));
}

void LegacyReaderTest::voucherRecordOverLines()
{
    QByteArray all = voucherFields(22);
    // The index is that of the separator before field 11. Taking the rest from split + 1 leaves
    // the apostrophe out, and the CR LF stands in its place.
    const int split = all.indexOf("'&11&");
    // The end of a line ends a field as a separator does.
    const QByteArray twoLines = all.left(split) + "\r\n" + all.mid(split + 1) + "\r\n";
    const Result r = parse(twoLines + all + "\r\n", OldVouchers);
    QVERIFY(r.problems.isEmpty());
    QCOMPARE(r.records.size(), 2);
    QCOMPARE(r.records.at(0).line, 1);
    QCOMPARE(r.records.at(0).fields.size(), 22);
    QCOMPARE(r.records.at(0).fields.at(10), QStringLiteral("11"));
    QCOMPARE(r.records.at(0).fields.at(21), QStringLiteral("22"));
    QCOMPARE(r.records.at(1).line, 3);
}

void LegacyReaderTest::shortVoucherRecordDoesNotShiftTheNext()
{
    // The 21 fields must not borrow the "1" of the next line to make up 22, or the record after
    // them would start at "2" and the shift would carry on. The check on the first field of record
    // 2 catches that.
    const QByteArray bytes = voucherFields(21) + "\r\n"   // one field short
                             + voucherFields(22) + "\r\n"
                             + voucherFields(23) + "\r\n" // one field too many
                             + voucherFields(22) + "\r\n";
    const Result r = parse(bytes, OldVouchers);
    QCOMPARE(r.records.size(), 2);
    QCOMPARE(r.records.at(0).number, 2);
    QCOMPARE(r.records.at(0).line, 2);
    QCOMPARE(r.records.at(0).fields.at(0), QStringLiteral("1"));
    QCOMPARE(r.records.at(1).number, 4);
    QCOMPARE(r.records.at(1).line, 4);
    QCOMPARE(r.problems.size(), 2);
    QCOMPARE(r.problems.at(0).record, 1);
    QCOMPARE(r.problems.at(0).line, 1);
    QVERIFY(r.problems.at(0).reason.contains(QStringLiteral("21 alan")));
    QCOMPARE(r.problems.at(1).record, 3);
    QVERIFY(r.problems.at(1).reason.contains(QStringLiteral("satır sonunda bitmiyor")));
}

void LegacyReaderTest::fileEndingInsideARecord()
{
    const Result r = parse(voucherFields(22) + "\r\n" + voucherFields(5), OldVouchers);
    QCOMPARE(r.records.size(), 1);
    QCOMPARE(r.problems.size(), 1);
    QCOMPARE(r.problems.at(0).line, 2);
    QVERIFY(r.problems.at(0).reason.startsWith(QStringLiteral("Dosya bir kaydın ortasında")));
}

void LegacyReaderTest::dosEndOfFileMark_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("vouchers");
    QTest::addColumn<QStringList>("firstFields");  // of each record read
    QTest::addColumn<QString>("problems");         // "record:line" of each refusal
    const QByteArray a = "&01&'&A&", b = "&02&'&B&", c = "&03&'&C&";
    QTest::newRow("at the very end") << a + "\r\n" + b + "\r\n\x1A" << false << QStringList{"01", "02"} << "";
    QTest::newRow("closing the last line") << a + "\r\n" + b + "\x1A" << false << QStringList{"01", "02"} << "";
    QTest::newRow("padding the end") << a + "\r\n" + b + "\r\n\x1A\x1A\x1A\x1A" << false << QStringList{"01", "02"} << "";
    // The mark does not end the reading here: it is skipped before a record, and both 02 and 03
    // must still arrive.
    QTest::newRow("between records") << a + "\r\n\x1A" + b + "\r\n" + c + "\r\n" << false
                                     << QStringList{"01", "02", "03"} << "";
    QTest::newRow("on a line of its own") << a + "\r\n\x1A\r\n" + b + "\r\n" << false << QStringList{"01", "02"} << "";
    // The literal is split after \x1A because a hex escape takes in every hex digit that follows;
    // joined, the 2 would become part of the escape instead of the text.
    QTest::newRow("inside a record") << a + "\r\n&0\x1A" "2&'&B&\r\n" + c + "\r\n" << false << QStringList{"01", "03"}
                                     << "2:2";
    QTest::newRow("between voucher records") << voucherFields(22) + "\r\n\x1A" + voucherFields(22) + "\r\n" << true
                                             << QStringList{"1", "1"} << "";
}

void LegacyReaderTest::dosEndOfFileMark()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, vouchers);
    QFETCH(QStringList, firstFields);
    QFETCH(QString, problems);
    const Result r = parse(bytes, vouchers ? OldVouchers : OldUnits);
    QStringList got;
    for (const Record &rec : r.records)
        got << rec.field(0);
    QCOMPARE(got, firstFields);
    QStringList refused;
    for (const Problem &p : r.problems) {
        refused << QStringLiteral("%1:%2").arg(p.record).arg(p.line);
        QVERIFY2(p.reason.contains("1A"), qPrintable(p.reason));
    }
    QCOMPARE(refused.join(u' '), problems);
}

void LegacyReaderTest::encodingOfTheSameText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    // The rows follow one pattern: Dos text is refused by the transfer form, Windows text by the
    // old form and Utf8 by both, while Plain and Unknown are refused by neither.
    QTest::addColumn<bool>("oldFormRefused");
    QTest::addColumn<bool>("transferFormRefused");
    const QString text = QStringLiteral("&01&'&ÇÖP KOVASI&\r\n&02&'&MASA&\r\n&03&'&KÜÇÜK ŞİŞE DOLABI, ığ&\r\n");
    // IBM857 and windows-1254 are not among the encodings built into QStringConverter, so these
    // rows depend on the codec support of the Qt in use, such as ICU.
    auto in = [&](const char *codePage) { return QByteArray(QStringEncoder(codePage)(text)); };
    using E = Encoding;
    QTest::newRow("IBM857") << in("IBM857") << int(E::Dos) << false << true;
    QTest::newRow("UTF-8") << in("UTF-8") << int(E::Utf8) << true << true;
    QTest::newRow("Windows-1254") << in("windows-1254") << int(E::Windows) << true << false;
    QTest::newRow("ISO 8859-9") << in("ISO-8859-9") << int(E::Windows) << true << false;
    // Latin-1 has no Ş, İ, ı or ğ, so the encoder puts a substitute for them. Ç, Ö and Ü remain,
    // with the same bytes as in Windows-1254, which is enough for that verdict.
    QTest::newRow("Latin-1") << in("ISO-8859-1") << int(E::Windows) << true << false;
    QTest::newRow("plain") << QByteArray("&01&'&MASA&\r\n") << int(E::Plain) << false << false;
    // A frame sign of the old version beside its letters; a UTF-8 file with one byte damaged.
    QTest::newRow("IBM857 with a frame sign") << in("IBM857") + "&04&'&\xDC\xB3\x9E&\r\n" << int(E::Dos) << false << true;
    // 0x9E alone is a continuation byte without a lead byte, hence invalid UTF-8. One such byte
    // must not outweigh the valid letters before it.
    QTest::newRow("UTF-8, one byte damaged") << in("UTF-8") + "&04&'&\x9E&\r\n" << int(E::Utf8) << true << true;
    // These bytes are no letters in code page 857, so they give no ground for a verdict, and
    // neither form may refuse the file for it.
    QTest::newRow("signs only") << QByteArray("&01&'&\xB3\xB3&\r\n") << int(E::Unknown) << false << false;
}

void LegacyReaderTest::encodingOfTheSameText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(bool, oldFormRefused);
    QFETCH(bool, transferFormRefused);
    QCOMPARE(int(encodingOf(bytes)), encoding);
    // Read a piece at a time, the count comes out the same.
    EncodingCount count;
    // Pieces of three bytes cut some two-byte UTF-8 letters in half: in the first line Ö lies at
    // bytes 8 and 9, on either side of a boundary. The count therefore has to remember an
    // unfinished letter between calls to add.
    for (qsizetype i = 0; i < bytes.size(); i += 3)
        count.add(bytes.constData() + i, std::min<qsizetype>(3, bytes.size() - i));
    QCOMPARE(int(count.verdict()), encoding);
    // An empty text from encodingProblem means that the form accepts the bytes.
    const QString old = Source::bytes(bytes, OldUnits).encodingProblem();
    QCOMPARE(!old.isEmpty(), oldFormRefused);
    QCOMPARE(!Source::bytes(bytes, Format{Layout::Units, Form::Transfer}).encodingProblem().isEmpty(),
             transferFormRefused);
    if (oldFormRefused)
        QVERIFY2(old.contains("IBM857") && old.contains("görünüyor"), qPrintable(old));
}

void LegacyReaderTest::transferForm()
{
    // Windows-1254: 0xDE is "Ş", 0xDD "İ"; "&" and "'" are ordinary characters there.
    const QByteArray bytes("\"01\",\"AR\xDE\xDDV & O'NUN\"\r\n");
    // The apostrophe in O'NUN has to come through unchanged; in the old form it would turn into a
    // comma, as in the KURUM'MUDŞR row.
    const Result r = parse(bytes, Format{Layout::Units, Form::Transfer});
    QCOMPARE(r.records.size(), 1);
    QCOMPARE(r.records.at(0).fields, (QStringList{"01", QStringLiteral("ARŞİV & O'NUN")}));
}

void LegacyReaderTest::emptyFile()
{
    // No bytes at all is a successful read with nothing in it, unlike a file that cannot be
    // opened, for which fileFoundWithoutRegardToCase expects ok to be false.
    const Result r = parse(QByteArray(), OldUnits);
    QVERIFY(r.ok);
    QCOMPARE(r.records.size(), 0);
    QCOMPARE(r.problems.size(), 0);
}

void LegacyReaderTest::fileFoundWithoutRegardToCase()
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("envarta4.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(voucherFields(22) + "\r\n");
    // Closing writes out what QFile still buffers; without it the reader could find the file empty
    // or cut short.
    f.close();
    // The path returned must carry the name as it stands on the disk, in small letters, and not as
    // it was asked for.
    const QString found = findFile(dir.path(), QStringLiteral("ENVARTA4.TXT"));
    QCOMPARE(found, dir.filePath(QStringLiteral("envarta4.txt")));
    QVERIFY(findFile(dir.path(), QStringLiteral("YER-AK4.TXT")).isEmpty());
    // A directory that does not exist gives an empty path, just as a missing file does.
    QVERIFY(findFile(dir.filePath(QStringLiteral("yok")), QStringLiteral("ENVARTA4.TXT")).isEmpty());
    const Result r = readFile(found, OldVouchers);
    QCOMPARE(r.records.size(), 1);
    QVERIFY(!readFile(dir.filePath(QStringLiteral("yok.txt")), OldVouchers).ok);
}

void LegacyReaderTest::streamOverPieces_data()
{
    QTest::addColumn<int>("pad");  // bytes before the records, to move the pieces' boundaries
    QTest::newRow("as it comes") << 0;
    QTest::newRow("shifted by one") << 1;
    QTest::newRow("shifted by 77") << 77;
}

void LegacyReaderTest::streamOverPieces()
{
    QFETCH(int, pad);
    // A file of some megabytes: the reader takes it a piece at a time, and a
    // line, a CR LF pair, a record over two lines and a Turkish letter may fall
    // on the boundary of two pieces.
    QByteArray bytes(pad, ' ');
    // This first line, empty or of blanks, counts as a line but not as a record, so the record
    // numbers still start at 1 whatever the pad.
    bytes += "\r\n";
    const int count = 30000;
    for (int i = 1; i <= count; ++i) {
        QByteArray line = voucherFields(22);
        // The ampersand in front keeps field 19 from matching. The running number makes every
        // record distinct, so a lost, repeated or mixed-up one shows in the handler.
        line.replace("&9&", "&\x9E\x98 " + QByteArray::number(i) + "&");  // "Şİ n"
        // Every fifth record is broken before field 11 and takes two lines, which adds 6000 lines
        // for 30000 records.
        if (i % 5 == 0) {
            const int split = line.indexOf("'&11&");
            line = line.left(split) + "\r\n" + line.mid(split + 1);
        }
        bytes += line + "\r\n";
    }
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("ENVARTA4.TXT")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // Guards the premise of the test: at 100 bytes or more a record the file passes 3,000,000
    // bytes, and a smaller one might not cross enough boundaries.
    QVERIFY(bytes.size() > 2 * 1024 * 1024);

    int n = 0;
    qint64 lastEnd = 0;
    QStringList wrong;
    Handlers h;
    h.record = [&](const Record &r) {
        ++n;
        // Besides the fields, this checks that numbers run on without a gap and that end, an
        // offset in the file, grows with each record.
        if (r.fields.size() != 22 || r.fields.at(8) != QStringLiteral("Şİ %1").arg(n) || r.fields.at(21) != "22"
            || r.number != n || r.end <= lastEnd)
            wrong << QStringLiteral("%1: %2").arg(n).arg(r.fields.join(u'|'));
        lastEnd = r.end;
        return true;
    };
    h.problem = [&](const Problem &p) { wrong << p.reason; };
    const End e = streamFile(f.fileName(), OldVouchers, h);
    QVERIFY2(e.ok, qPrintable(e.error));
    // Any entry fails the test, but the comparison shows at most the first three, so one early
    // slip does not print thousands of lines.
    QCOMPARE(wrong.mid(0, 3), QStringList());
    QCOMPARE(n, count);
    // The padded first line, one line a record and one more for each broken record: 1 + 30000 +
    // 6000 = 36001.
    QCOMPARE(e.lines, 1 + count + count / 5);
    QCOMPARE(e.bytes, qint64(bytes.size()));
    // The end of the last record takes in its CR LF, so it equals the size of the file.
    QCOMPARE(lastEnd, qint64(bytes.size()));
}

void LegacyReaderTest::lineTooLongForARecord()
{
    // A line of a megabyte without a line end is no record: it is reported and
    // the reader goes on with the next line, holding no more than a record's worth.
    const QByteArray bytes = voucherFields(22) + "\r\n" + QByteArray(1024 * 1024, 'A') + "\r\n"
                             + voucherFields(22) + "\r\n";
    const Result r = parse(bytes, OldVouchers);
    QVERIFY(r.ok);
    QCOMPARE(r.records.size(), 2);
    // The overlong line is refused as record 2 and keeps that number, so the good record after it
    // is number 3.
    QCOMPARE(r.records.at(1).number, 3);
    QCOMPARE(r.problems.size(), 1);
    QCOMPARE(r.problems.at(0).line, 2);
    QVERIFY(r.problems.at(0).reason.contains(QStringLiteral("karakterden uzun")));

    // In a unit file only the first 50 characters count, however long the line.
    const Result u = parse("&01&'&A&" + QByteArray(1024 * 1024, ' ') + "\r\n&02&'&B&\r\n", OldUnits);
    QCOMPARE(u.records.size(), 2);
    QVERIFY(u.problems.isEmpty());
}

void LegacyReaderTest::stopFromTheHandler()
{
    QByteArray bytes;
    for (int i = 0; i < 10; ++i)
        bytes += voucherFields(22) + "\r\n";
    int seen = 0;
    Handlers h;
    // Returning false asks the reader to stop. The first two calls return true and the third
    // false, so the other seven records must not be delivered.
    h.record = [&](const Record &) { return ++seen < 3; };
    const End e = stream(bytes, OldVouchers, h);
    // A stop asked for by the handler is no failure: ok stays true, and stopped tells it apart
    // from reaching the end.
    QVERIFY(e.ok);
    QVERIFY(e.stopped);
    QCOMPARE(seen, 3);
}

// The main function made here sets up a QCoreApplication, so no display is needed. The moc output
// is included below because a class with Q_OBJECT defined in a .cpp file needs its meta-object
// code in the same translation unit.
QTEST_GUILESS_MAIN(LegacyReaderTest)
#include "tst_legacyreader.moc"
