#pragma once

#include "ui/FormParts.h"
#include "ui/KeyMap.h"
#include "common/PageLayer.h"
#include "ui/WindowRegistry.h"
#include "masterdata/ClassStore.h"

#include <QWidget>

#include <functional>

class QColor;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ListQueryModel;
class QTableView;
class QTableWidget;
class StatusOverlay;
struct Account;

// "Malzeme Sınıf Tanımlama": material classes. The upper part reaches a new
// class code through the main-account, first-detail and second-detail pickers;
// the fields below it are saved under the code; the list beside them is
// filtered and ordered, and printed. Mode "S" (opened by the code-change
// window) lets Command2 send the code on screen to that window.
class SinifTani : public QWidget, public ModeAware {
    Q_OBJECT
public:
    explicit SinifTani(QWidget *parent = nullptr);
    void setModeValues(const ModeValues &values) override;

    void Kaydet();
    void Getir();
    void Sil();
    void Sil2();
    void Temizle();
    void SinifGuncelle();

    // The three pickers: a main account lists its first-detail accounts, a
    // first-detail account its second-detail accounts, and a second-detail
    // account proposes the next class code under it.
    void pickMain(int row);
    void pickFirstDetail(int row);
    void pickSecondDetail(int row);

    // Loads the class of a list row into the fields (the whole row, by its rowid).
    void loadListRow(int row);
    // The list printout: header and classes at print columns, 46-line pages.
    void drawList(PageLayer &page);

private:
    bool windowKey(const KeyMap::Press &press);
    bool fieldKey(const KeyMap::Press &press);
    void saveFromChain(QWidget *next);
    void sendToCodeChange();
    void showDetailedList();
    void fillPicker(QTableWidget *grid, const QList<QPair<QString, QString>> &rows);
    // Fills a picker with the accounts read from the chart; a message when it cannot be read.
    void fillFromChart(QTableWidget *grid, const std::function<QList<Account>()> &read);
    ClassFilter filter() const;
    ClassInput input() const;
    // Writes the fields after the name from a stored class.
    void showDetails(const MaterialClass &c);
    void failed(const QString &message, const QString &detail);
    // Shows the class flows on this window; a result in the given colour.
    FormParts::FlowRunner runner(const QColor &result);

    QTableWidget *m_t2 = nullptr;
    QTableWidget *m_t3 = nullptr;
    QTableWidget *m_t4 = nullptr;
    QLineEdit *m_hesapNo = nullptr;
    QLineEdit *m_malzAdi = nullptr;
    QLineEdit *m_birimi = nullptr;
    QLineEdit *m_kdv1 = nullptr;
    QLineEdit *m_stok = nullptr;
    QLineEdit *m_barkod = nullptr;
    QLineEdit *m_eskiKod = nullptr;
    QLineEdit *m_hangi = nullptr;
    QLineEdit *m_filterCode = nullptr;
    QLineEdit *m_filterName = nullptr;
    QLineEdit *m_filterOld = nullptr;
    QRadioButton *m_opt1 = nullptr;
    QRadioButton *m_opt2 = nullptr;
    QRadioButton *m_opt3 = nullptr;
    QTableView *m_grid = nullptr;
    ListQueryModel *m_model = nullptr;
    StatusOverlay *m_status = nullptr;
    // The class loaded into the boxes (0: none); a save of it writes that row.
    qint64 m_rowOnScreen = 0;
};
