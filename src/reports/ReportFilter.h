#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// The restrictions of a report window and the rules by which its choosers set
// and clear them. A restriction is empty or one condition on a column with its
// value(s); the build adds those that are set to its query with "AND", every
// value bound, never spliced into the statement.

// One restriction.
struct ReportFilter {
    enum class Tur {
        Yok,     // no restriction
        Esit,    // column = value
        Aralik,  // value <= column <= value2, compared as text; an empty bound is open
        Sonra,   // column > value, compared as text (continuation after a code)
    };
    Tur tur = Tur::Yok;
    QString sutun;
    QString deger;
    QString deger2;

    static ReportFilter esit(const QString &column, const QString &value);
    static ReportFilter aralik(const QString &column, const QString &from, const QString &to);
    static ReportFilter sonra(const QString &column, const QString &after);

    bool bos() const { return tur == Tur::Yok; }
    void temizle() { *this = ReportFilter(); }
    // The condition with "?" for each value ("" when empty), and its values.
    QString sql() const;
    QVariantList degerler() const;
    // The restriction written out for a caption ("HesapKod 150 .. 150 99").
    QString yazi() const;
};

// The report's variant ("T" consumables: codes whose first three characters
// are "150"; "D" durable goods: every other code).
namespace GoodsKind {
// Condition on the class code of the given column; "0" (no row) for any other variant.
QString kosul(const QString &hangi, const QString &column = QStringLiteral("HesapKod"));
bool gecerli(const QString &hangi);
}

// The restrictions of one window and the chooser rules. The rule functions
// return true when the choice starts a build.
struct ReportFilters {
    ReportFilter kod;      // material-code range: narrows the classes
    ReportFilter sonraki;  // continuation: the classes after the one listed last
    ReportFilter unite;    // Unite = code of the chosen unit
    ReportFilter kime;     // KimeVerildigi = chosen person
    ReportFilter ozellik;  // Ozellik = chosen description
    ReportFilter ambar;    // AmbarNo: its chooser is hidden, so it stays empty

    void temizle() { *this = ReportFilters(); }
    // Lifts the code restriction: the range and the continuation.
    void kodTemizle()
    {
        kod.temizle();
        sonraki.temizle();
    }

    // " " and "0" mean that nothing is chosen.
    static QString secimMetni(const QString &text);

    // Description chosen.
    bool ozellikSecildi(const QString &text);
    // Person chosen.
    bool kimeSecildi(const QString &text);
    // End code chosen; builds when either box of the range holds text.
    bool bitisKoduSecildi(const QString &startBox, const QString &endBox);
    // The unit box's text changed (typed, chosen or set); returns the box's new text.
    QString uniteKutusuDegisti(const QString &text);
    // A unit chosen whose code was looked up (empty when no unit has that name any more).
    bool uniteSecildi(const QString &text, const QString &uniteKod);
    // At the start of a build: an empty description box lifts its restriction,
    // and a range box that holds text makes the code restriction the range.
    void derlemeBasinda(const QString &ozellikBox, const QString &startBox, const QString &endBox);
    // Continuation after the code of the material listed last; a chosen range stays
    // in force beside it, so paging moves on within the range.
    void devam(const QString &sonHesapKod);

    // The code restrictions (range, continuation) as " AND ..." with their values
    // appended to values.
    QString kodKosullari(QVariantList &values) const;

    // The line restrictions in their order (unit, person, description) as
    // " AND ..." with their values appended to values.
    QString satirKosullari(QVariantList &values) const;
    // The restrictions in force written out for a caption.
    QString yazi() const;
};

// The statements that refill the choosers, by variant; each returns the values
// in the order the chooser offers them.
namespace ChooserStatements {
QString ozellik(const QString &hangi);       // one column: the description
QString kimeVerildigi(const QString &hangi); // one column: the person
QString bitisKodu(const QString &hangi);     // HesapKod, MalzAdi
QString bitisKodu();                         // the same for every class
QString unite();                             // UniteKod, UniteAd
QString uniteKodu();                         // UniteKod of the first unit of a name (one value)
// Start code that the end-code chooser proposes for an empty start box.
QString baslangicOnerisi(const QString &hangi);
}
