#pragma once

#include "ui/KeyMap.h"
#include "data/ListSql.h"
#include "ui/PrintService.h"
#include "ui/ViewPrintGrid.h"
#include "ui/WindowEvents.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"
#include "data/ListeModel.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QButtonGroup;
class QColor;
class QCheckBox;
class QDateEdit;
class QFormLayout;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QVBoxLayout;
class SidePanel;

// The list and picker window: a read-only grid over a query built from filter
// boxes (starts-with), a date range and a sort option, a filter panel on the
// right that collapses (the collapsed state is shared by every list window),
// printing of the whole list, and the pick that hands the current row back to
// the window that opened the list. Enter picks, Up/Down go to the grid, Esc
// closes; the window also closes when another window of the program becomes
// the active one (never because of its own message boxes, calendar pop-ups or
// print dialogs).
//
// A member sets its columns, filter boxes, sort options, panel widths and print
// title in its constructor and supplies the query and the pick.
class ListeFormu : public QWidget, public ModeAware {
    Q_OBJECT
public:
    ~ListeFormu() override;

    // ModeAware: the opener's values ("Hangi", ...), before the first listing.
    void setModeValues(const ModeValues &values) override;
    QString mode(const QString &key) const { return m_mode.value(key).toString(); }
    const ModeValues &modeValues() const { return m_mode; }

    // Rebuilds the query from the window's boxes and refreshes the grid.
    void Guncelle();
    // Hands the current row back to the opener; closes the list when it did.
    void Getir();
    // Applies the shared collapsed/open state to the panel.
    void Boyutlandir();
    // Flips the shared state, then applies it.
    void togglePanel();
    // Prints every row of the list under the member's title line.
    void yazdir();

    // The printout of the whole list as it stands (its filter and order, the
    // columns as the grid shows them): the member's title line with today's
    // date, then every row under the header row that each page repeats. The
    // rows are read from the list's query while the pages are drawn, so a long
    // list neither waits nor fills the memory: the first page is drawn at
    // once, and how many pages it takes is known when the last row is read.
    class Printout {
    public:
        explicit Printout(const ListeFormu &list, const QDate &today = QDate::currentDate());
        Printout(const Printout &) = delete;
        Printout &operator=(const Printout &) = delete;
        // Title, orientation and pages of the print job.
        const PrintService::Options &options() const { return m_options; }
        // Pages on this layer (a printer's own margins may hold fewer lines than
        // A4's); -1 until the rows have been read to their end.
        int pages(const PageLayer &page) const;
        void draw(PageLayer &page) const;

    private:
        // Every row prints: an empty first text column would otherwise end the list early.
        class EveryRow : public PrintGrid {
        public:
            explicit EveryRow(const PrintGrid &inner) : m_inner(inner) {}
            int rows() const override { return m_inner.rows(); }
            bool hasRow(int row) const override { return m_inner.hasRow(row); }
            int knownRows() const override { return m_inner.knownRows(); }
            int cols() const override { return m_inner.cols(); }
            int colWidth(int col) const override { return m_inner.colWidth(col); }
            QString text(int row, int col) const override;

        private:
            const PrintGrid &m_inner;
        };

        ViewPrintGrid m_view;
        EveryRow m_grid;
        QString m_titleLine;
        QString m_gridTitle;
        PrintService::Options m_options;
    };

    QTableView *grid() const { return m_grid; }
    ListeModel *model() const { return m_model; }
    int currentRow() const;

    // End of the default date range: 31.12. of the working year once that year
    // is over, else today's day and month in the working year.
    static QDate varsayilanBitisTarihi(int calisYil, const QDate &today = QDate::currentDate());

protected:
    explicit ListeFormu(QWidget *parent = nullptr);

    // ---- set up by the member ----
    void setColumns(const QVector<ListeModel::Column> &columns);
    void setPanelWidths(int collapsedTwips, int openTwips);
    void setTranslucent(bool on) { m_translucent = on; }
    // Relist at each change of a filter box, a date, a sort option or the order box.
    void setRelistOnEveryChange(bool on) { m_relistOnChange = on; }
    // Apply the shared panel state when the window is shown (else only from the first toggle on).
    void setPanelFlagAtOpen(bool on) { m_panelFlagAtOpen = on; }
    void setPrintTitle(const QString &titleLine, const QString &gridTitle);
    // Caption and background colour of the filter panel.
    void setPanelLook(const QString &caption, const QColor &background);
    // Sort options laid out in this many columns (Check1 follows the last option).
    void setSortColumns(int columns);
    // A widget on the panel's top line, beside the panel button.
    void addBesideBoyut(QWidget *widget);
    // The print and close buttons side by side instead of one under the other.
    void setCommandButtonsInRow();
    // The frame of the filter boxes; the member may put more into it.
    QGroupBox *filterFrame() const { return m_filterFrame; }
    QLineEdit *addFilterBox(const QString &name, const QString &label);
    QRadioButton *addSortOption(const QString &name, const QString &caption, int sortId);
    // Member widgets go into the panel below the sort frame.
    void addPanelWidget(QWidget *widget);
    // Puts the date frames into the filter frame instead of above it.
    void moveDatesIntoFilterFrame();
    // A list without a date range, without the sort frame, or whose panel does not collapse.
    void hideDateRange();
    void hideSortFrame();
    void setCollapsible(bool on);
    // A window that stays open when another window of the program becomes active.
    void setCloseOnDeactivate(bool on) { m_closeOnDeactivate = on; }
    // A member's own area above the grid.
    void setTopWidget(QWidget *widget);
    // A member's own line below the grid (the grid keeps the rest of the height).
    void addBelowGrid(QLayout *line);
    QPushButton *boyutButton() const;

    // The date pickers' usual tool tips, and the end date set to the default
    // end of the working year (without listing).
    void setDefaultDates(int calisYil);

    // ---- read by the member's query ----
    QDateEdit *startDate() const { return m_tarih; }
    QDateEdit *endDate() const { return m_tarih1; }
    QString filterText(const QString &name) const;  // trimmed
    QLineEdit *filterBox(const QString &name) const;
    int sortId() const;
    bool ascending() const;
    QCheckBox *artanSira() const { return m_check1; }

    QPushButton *command12() const { return m_command12; }
    QPushButton *command13() const { return m_command13; }

    // ---- the member's part ----
    virtual DbFile listFile() const { return DbFile::Envarta; }
    virtual ListSql::Query listQuery() const = 0;
    // Hands row back; true when the list should close.
    virtual bool writeBack(int row) = 0;
    // Work of the first activation (the first listing, by default).
    virtual void firstActivation() { Guncelle(); }
    virtual void modeValuesChanged() {}
    virtual void afterListing() {}
    virtual void dateChanged() { if (m_relistOnChange) Guncelle(); }
    // The window's keys: Enter hands the current line back, Esc closes, Up and
    // Down go to the grid; a member adds its own (they leave the key to the
    // focused control).
    KeyMap *keys() const { return m_keys; }
    virtual void lineClicked(int /*row*/) {}
    virtual void lineDoubleClicked(int /*row*/) { Getir(); }
    // Caption of the panel button after a toggle.
    virtual QString boyutCaption(bool /*collapsed*/) const { return {}; }

    void changeEvent(QEvent *event) override;
    // Sets the panel's width: its own (open or collapsed), or what its captions need.
    void fitPanel();
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void wireKeys();
    void runFirstActivation();
    void widenToContents();
    void checkStillActive();
    void relistIfLive();
    void placeSortOptions();

    ModeValues m_mode;
    ListeModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    SidePanel *m_panel = nullptr;
    QWidget *m_panelBody = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QGroupBox *m_startFrame = nullptr;
    QGroupBox *m_endFrame = nullptr;
    QDateEdit *m_tarih = nullptr;
    QDateEdit *m_tarih1 = nullptr;
    QGroupBox *m_filterFrame = nullptr;
    QFormLayout *m_filterLayout = nullptr;
    QGroupBox *m_sortFrame = nullptr;
    QGridLayout *m_sortLayout = nullptr;
    QVector<QRadioButton *> m_sortOptions;
    int m_sortColumns = 1;
    QButtonGroup *m_sortGroup = nullptr;
    QCheckBox *m_check1 = nullptr;
    QPushButton *m_command12 = nullptr;
    QPushButton *m_command13 = nullptr;
    QHash<QString, QLineEdit *> m_filters;
    QString m_printTitleLine;
    QString m_printGridTitle;
    bool m_translucent = false;
    bool m_relistOnChange = false;
    bool m_panelFlagAtOpen = false;
    bool m_closeOnDeactivate = true;
    QVBoxLayout *m_leftLayout = nullptr;
    bool m_activated = false;
    bool m_closing = false;
    bool m_listing = false;
    KeyMap *m_keys = nullptr;
};
