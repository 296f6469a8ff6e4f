#pragma once

#include <QHash>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// "Sabit Bilgiler": the institution's settings row on one screen. F1 saves
// every box, F2 clears the officers' names and the working period, F5
// deletes the row, Esc closes. A save also sets the working month and year
// the program runs with.
class Sabit : public QWidget {
    Q_OBJECT
public:
    explicit Sabit(QWidget *parent = nullptr);

    void Kaydet();
    void Getir();
    void Sil();
    void Temizle();

    // The box of a column ("itaAmiriAd" is the box itaAmiriAdi).
    QLineEdit *box(const QString &column) const;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void wireKeys();
    QLineEdit *addBox(QWidget *parent, const QString &column, const QString &objectName, double points = 9.75);
    QLabel *addLabel(QWidget *parent, const QString &text);
    QWidget *buildOfficers();
    QWidget *buildInstitution();
    QWidget *buildPeriod();
    QWidget *buildCommittee();
    void setTabChain();
    void showStatus(const QString &text, const QColor &background);
    void showKurumAdi();

    QHash<QString, QLineEdit *> m_boxes;  // by column name
    QWidget *m_institutionArea = nullptr;
    QLabel *m_kurumAdiLabel = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_close = nullptr;
};
