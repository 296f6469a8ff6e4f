#pragma once

#include "app/GuidePage.h"

#include <QImage>
#include <QWidget>

class QPushButton;
class QScrollBar;

// The page box of a guide: the guide page with whatever the user has dotted on
// it. Moving the pointer with only the left button held marks single dots.
class GuidePageBox : public QWidget {
    Q_OBJECT
public:
    GuidePageBox(const QImage &page, QWidget *parent);
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    QImage m_image;
};

// A guide viewer: "Klavuz" (preparing a voucher, with a scroll bar) and
// "Klavuz2" (ledgers and reports). F2 prints the page with its dots, Esc closes.
class GuideViewer : public QWidget {
    Q_OBJECT
public:
    explicit GuideViewer(GuidePage::Kind kind, QWidget *parent = nullptr);

    GuidePage::Kind kind() const { return m_kind; }
    QImage pageImage() const;
    // Prints the page box as it is now, 10 mm from the corner of the sheet.
    void yaz();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void wireKeys();
    void scrollTo(int value);
    void keepPanelInSight();

    GuidePage::Kind m_kind;
    QWidget *m_pageArea = nullptr;
    GuidePageBox *m_page = nullptr;
    QScrollBar *m_scroll = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_close = nullptr;
    QWidget *m_panel = nullptr;  // "F2 Yaz" and "Esc_Çıkış", on the page
    int m_panelX = 0;            // its place on the page
    bool m_focusSet = false;
};
