#pragma once

#include "ui/KeyMap.h"
#include "common/PageLayer.h"
#include "ui/WindowEvents.h"
#include "ui/WindowRegistry.h"
#include "reports/ReportFilter.h"
#include "reports/ReportListModel.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QVBoxLayout;
class SidePanel;
class RaporSecici;

// RaporFormu: the window every report stands on (ledgers, durable-goods lists,
// count report, account schedules, warehouse reports).
//
// What it gives a member:
//  - the report list `lstRapor` (a ReportListModel model of text cells shown in a
//    table view), with a strip for filter choosers along the top;
//  - the panel `FR(0)` on the right: the panel button `Boyut`, the dates
//    `Tarih` ("Başlama Tarihi") and `Tarih1` ("Bitiş Tarihi"), the member's own
//    panel widgets, the print frame "Yazıcı" (`OpYat` "Yatay" / `OpDik` "Dikey",
//    `YaziBoy` 7..12, optionally `SatirSayi` 45..56 and `SayfaNo`, `Sat`, the
//    print button `Command12` and `CmdPdf`) and the exit button `Command13`
//    "Çıkış". The panel collapses to 500 twips; whether it is collapsed is the
//    program's one `PanelGizli` flag (RunState), shared with the list windows;
//  - the variant `Hangi` ("T" consumables, "D" durable goods) from the opener's
//    mode values, in place before the first activation;
//  - activation: on every real activation (the first showing, and every return
//    from another window of the program) aktivasyon() runs: by default the
//    variant's default dates, then one build. Closing the program's own
//    message boxes, print dialogs, calendars or drop-downs is no activation,
//    and neither is coming back from another program;
//  - the moments of a build: activation, a date changed by the user, Enter in a
//    date box, a chooser's choice (and whatever the member adds); a build never
//    starts while one runs, and dates the program sets start none;
//  - keys, seen for the whole window before its controls (keys()): Esc
//    closes; the print keys (setPrintKeys, F3 by default) print; a member adds
//    its own keys to the map;
//  - the choosers of the report filters (addOzellikSecici, addKodAraligi,
//    addKimeSecici, addUniteSecici), which refill on entry and apply the
//    restriction rules to kisitlar();
//  - printing through the page layer: YaziciT() sends yazdir() to the default
//    printer in the chosen orientation, pdfKaydet() to a PDF file.
//
// How a member configures it: derive, and in the constructor set the caption,
// setColumns(), setOpenWidth(), the print button's caption and keys, the page
// controls it needs (setPageControls) and its choosers and panel widgets; then
// implement derle() (fill liste() from the data: a builder class does the work,
// the member only moves its result into the list) and yazdir() (draw the list
// with ColumnWriter). Override aktivasyon() or varsayilanTarihler() when the
// member sets its dates differently.
//
// State: a window starts fresh at every opening (the registry creates it anew;
// its restrictions, dates and list are gone with the closed window). A member
// whose state must survive closing (the schedules) keeps that state in an
// object that outlives the window (a static of the member's source, or one the
// registry factory captures), restores it in its constructor and saves it in
// kapanirken(), which runs when the window closes.
class RaporFormu : public QWidget, public ModeAware {
    Q_OBJECT
public:
    ~RaporFormu() override;

    // ModeAware: "Hangi" sets the variant (before the first activation).
    void setModeValues(const ModeValues &values) override;
    QString hangi() const;
    void setHangi(const QString &variant);

    // Builds the list (the member's derle()); does nothing while a build runs.
    void Toplu();
    // Prints the list on the default printer (the member's yazdir()).
    void YaziciT();
    // Writes the list's printout to a PDF file the user names.
    void pdfKaydet();
    // Lays the panel out, collapsed or open by the shared flag.
    void Boyutlandir();
    // Inverts the shared flag, then lays the panel out.
    void togglePanel();

    bool derleniyor() const { return m_derleniyor; }
    int derlemeSayisi() const { return m_derlemeSayisi; }  // builds run so far

    // ---- the print setup as the printout reads it ----
    int yaziBoy() const;     // 7..12
    int satirSayi() const;   // 45..56
    int sayfaNo() const;     // the number in SayfaNo (1 when empty)
    void setSayfaNo(int number);
    bool yatay() const;      // landscape ("Yatay")
    void setSat(int lines);  // the line counter shown while printing

    ReportListModel *liste() const { return m_liste; }
    QTableView *lstRapor() const { return m_view; }
    QDateEdit *startDate() const { return m_tarih; }
    QDateEdit *endDate() const { return m_tarih1; }
    ReportFilters &kisitlar() { return m_kisit; }

    // The variant's default dates: "D" 01.01.1900 to today; "T" 01.01. of the
    // working year to the default end date; any other variant keeps the dates.
    static void varsayilanAralik(const QString &hangi, int calisYil, const QDate &today,
                                 QDate &start, QDate &end);

protected:
    explicit RaporFormu(QWidget *parent = nullptr);

    // ---- configured by the member ----
    void setColumns(const QVector<ReportColumn> &columns);
    // Width of the open panel in twips (collapsed: 500).
    void setOpenWidth(int twips);
    void setPrintButton(const QString &caption, const QString &toolTip = QString());
    // Keys that print (YaziciT); F3 by default.
    void setPrintKeys(const QList<int> &keys);
    // Shows the page length box SatirSayi and the page number box SayfaNo.
    void setPageControls(bool satirSayi, bool sayfaNo);
    // A frame with the caption in the strip above the list, holding widget.
    QGroupBox *addStripFrame(const QString &caption, QWidget *widget);
    // A widget in the strip above the list (no frame).
    void addStripWidget(QWidget *widget);
    // A widget in the panel, above the print frame.
    void addPanelWidget(QWidget *widget);
    // Sets both dates without starting a build.
    void setDates(const QDate &start, const QDate &end);

    // ---- the choosers (each wired to kisitlar() and to a build) ----
    RaporSecici *addOzellikSecici();          // "Özellik-Marka", `Ozellik`
    // "Başla" `HesapKod5`, "Bitiş Hesap Kod" `HesapKod6`: the end-code list offers
    // the variant's classes and proposes a start code, or with tumSiniflar every
    // class and the proposal baslangic (none when empty).
    void addKodAraligi(bool tumSiniflar = false, const QString &baslangic = QString());
    RaporSecici *addKimeSecici();             // "Kime Verildiği", `KimeVerildigi`
    RaporSecici *addUniteSecici();            // "Ünite Seçim", `UniteAd`, in the panel
    RaporSecici *ozellikSecici() const { return m_ozellik; }
    QLineEdit *baslaKodu() const { return m_hesapKod5; }
    RaporSecici *bitisKodu() const { return m_hesapKod6; }
    RaporSecici *kimeSecici() const { return m_kime; }
    RaporSecici *uniteSecici() const { return m_unite; }
    // What each build applies first: an empty description box lifts its
    // restriction; a code range whose boxes hold text becomes the code restriction.
    void kisitlariHazirla();

    // ---- the member's part ----
    virtual void derle() = 0;
    virtual void yazdir(PageLayer &page) = 0;
    virtual QString yaziciBasligi() const { return windowTitle(); }
    // The printer took the whole job (not called when it failed or was a PDF).
    virtual void yazdirildi() {}
    // Work of a real activation: default dates, then a build.
    virtual void aktivasyon();
    virtual void varsayilanTarihler();
    // The window's keys (Esc, the print keys, Enter in a date box); a member adds its own.
    KeyMap *keys() const { return m_keys; }
    // The window is closing (state that survives closing is saved here).
    virtual void kapanirken() {}

    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void wireKeys();
    void gercekAktivasyon();
    void nereyeGitti();
    void tarihDegisti();
    void yazdirma(bool pdf);
    // A chooser of a voucher-line value in the strip, refilled by statement, choice applied by rule.
    RaporSecici *lineValueChooser(const QString &name, const QString &frame, int widthTwips,
                                  QString (*statement)(const QString &),
                                  bool (ReportFilters::*rule)(const QString &),
                                  const QString &emptyMessage);

    QString m_hangi;
    QLineEdit *m_hangiBox = nullptr;
    ReportListModel *m_liste = nullptr;
    QTableView *m_view = nullptr;
    QHBoxLayout *m_strip = nullptr;
    SidePanel *m_panel = nullptr;
    QWidget *m_panelBody = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QDateEdit *m_tarih = nullptr;
    QDateEdit *m_tarih1 = nullptr;
    QGroupBox *m_yaziciFrame = nullptr;
    QRadioButton *m_opYat = nullptr;
    QRadioButton *m_opDik = nullptr;
    QSpinBox *m_yaziBoy = nullptr;
    QGroupBox *m_satirFrame = nullptr;
    QSpinBox *m_satirSayi = nullptr;
    QWidget *m_sayfaRow = nullptr;
    QLineEdit *m_sayfaNo = nullptr;
    QLineEdit *m_sat = nullptr;
    QPushButton *m_command12 = nullptr;
    QPushButton *m_pdf = nullptr;
    QPushButton *m_command13 = nullptr;
    RaporSecici *m_ozellik = nullptr;
    QLineEdit *m_hesapKod5 = nullptr;
    RaporSecici *m_hesapKod6 = nullptr;
    RaporSecici *m_kime = nullptr;
    RaporSecici *m_unite = nullptr;
    ReportFilters m_kisit;
    QList<int> m_printKeys;
    QDate m_sonBaslangic;
    QDate m_sonBitis;
    int m_derlemeSayisi = 0;
    bool m_derleniyor = false;
    bool m_yaziyor = false;
    bool m_aktiflesti = false;   // the first activation has run
    bool m_baskaPencerede = false;  // left for another window of the program
    bool m_kapaniyor = false;
    KeyMap *m_keys = nullptr;
};
