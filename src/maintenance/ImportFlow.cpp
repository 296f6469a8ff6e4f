/*
 * Puts an import's questions and its end into words, as plain values that a window can show.
 * Nothing here touches a widget or the stored records: the functions turn a path, a list of
 * missing classes or an ImportOutcome into texts, and the caller shows them and acts on the
 * answer.
 */
#include "maintenance/ImportFlow.h"

#include <QDir>

namespace ImportFlow {

const QString ConvertingStatus = QStringLiteral(" Aktarma Dosyası Düzenleniyor. Bekleyiniz.. ");
const QString StartedStatus = QStringLiteral(" Aktarma Başladı . Bekleyiniz.. ");
const QString FailedStatus = QStringLiteral("  Aktarma İşlemi Başarısız .. ");
const QString NotDoneStatus = QStringLiteral("Aktarma yapılmadı. Hiçbir kayıt değişmedi.");

namespace {

constexpr int ListedCodes = 25;  // the question lists this many codes; the window's list has them all

QString problemText(const LegacyReader::Problem &p, const QString &how = QString())
{
    return QStringLiteral("Kayıt %1 (satır %2)%3: %4").arg(p.record).arg(p.line).arg(how, p.reason);
}

} // namespace

NotFound notFound(const QString &path)
{
    return {FailedStatus, {QDir::toNativeSeparators(path) + QStringLiteral(" Dosyası Bulunamadı. "), QString(),
                           FlowMessage::Icon::Information}};
}

FlowStep encodingStep(const QString &question)
{
    return FlowStep::ask({question, QStringLiteral("Kod Sayfası"), FlowMessage::Icon::Warning});
}

FlowStep missingClassesStep(const QList<MissingClass> &missing)
{
    int records = 0;
    QStringList lines;
    for (const MissingClass &m : missing) {
        // Summed before the limit is tested, so the total in the question also covers the codes
        // that are not listed.
        records += m.records;
        if (lines.size() < ListedCodes)
            lines << QStringLiteral("   %1   (%2 satır; %3)")
                         .arg(m.oldCode)
                         .arg(m.records)
                         .arg(m.classWithoutCode ? QStringLiteral("sınıfın hesap kodu boş")
                                                 : QStringLiteral("bu eski kodlu sınıf yok"));
    }
    // With 30 missing codes, 25 are listed and this line speaks of the other 5.
    if (missing.size() > ListedCodes)
        lines << QStringLiteral("   ... ve %1 eski kod daha").arg(missing.size() - ListedCodes);
    // The record count is filled into the last piece only, before the pieces are joined, so a
    // percent sign in an old code cannot disturb it.
    const QString text
        = QStringLiteral("Aşağıdaki Eski Sınıf Kodlu Malzemelerin Yeni Sistemde Karşılık Hesap Kodu Yok:\n\n")
          + lines.join(u'\n')
          + QStringLiteral("\n\nBu Malzemelerin %1 satırı Kayda Alınmayacak. Devam edilecek mi ?\n"
                           "(Hayır: hiçbir fiş aktarılmaz; sınıflara Malzeme Sınıf Tanımlama alanında "
                           "hesap kodu verip aktarmayı yeniden başlatabilirsiniz.)")
                .arg(records);
    return FlowStep::ask({text, QStringLiteral("Eksik Hesap Kodları"), FlowMessage::Icon::Warning});
}

// A cancelled import gets a status and no message, since the user stopped it; a failed one also
// gets a message with the error. Both return early, with counts and list empty, and only a
// finished import goes on to the rest.
Shown shown(const ImportOutcome &outcome, const QStringList &closingText)
{
    Shown s;
    switch (outcome.status) {
    case ImportOutcome::Status::Cancelled:
        s.status = NotDoneStatus;
        return s;
    case ImportOutcome::Status::Failed:
        s.status = FailedStatus;
        s.message = {QStringLiteral("Aktarma tamamlanamadı; hiçbir kayıt değişmedi.\n%1").arg(outcome.error),
                     QString(), FlowMessage::Icon::Critical};
        return s;
    case ImportOutcome::Status::Done:
        break;
    }
    // The three groups follow one another, each in the order it was kept, and the added word tells
    // them apart.
    for (const LegacyReader::Problem &p : outcome.rejected)
        s.listed << problemText(p);
    for (const LegacyReader::Problem &p : outcome.skipped)
        s.listed << problemText(p, QStringLiteral(", atlandı"));
    for (const LegacyReader::Problem &p : outcome.read)
        s.listed << problemText(p, QStringLiteral(", aktarıldı"));
    // The counts go on after the lists are full. With 10050 rejected, 10000 of them listed, and
    // the other two lists complete, this gives 50.
    const int unlisted = outcome.rejectedCount - int(outcome.rejected.size()) + outcome.skippedCount
                         - int(outcome.skipped.size()) + outcome.readCount - int(outcome.read.size());
    if (unlisted > 0)
        s.listed << QStringLiteral("... ve listelenmeyen %1 kayıt daha").arg(unlisted);
    s.finishedLook = true;
    s.status = closingText.join(u'\n');
    s.counts = QStringLiteral("Eklenen: %1   Güncellenen: %2   Değişmeyen: %3   Aktarılmayan: %4")
                   .arg(outcome.added)
                   .arg(outcome.updated)
                   .arg(outcome.unchanged)
                   .arg(outcome.rejectedCount);
    if (outcome.skippedCount > 0)
        s.counts += QStringLiteral("   Atlanan: %1").arg(outcome.skippedCount);
    if (outcome.readCount > 0)
        s.counts += QStringLiteral("   Sayısı kısmen okunan: %1").arg(outcome.readCount);
    return s;
}

} // namespace ImportFlow
