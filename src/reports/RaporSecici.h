#pragma once

#include "reports/ChooserReads.h"

#include <QComboBox>
#include <functional>

// A report filter chooser: a drop-down box with free text that refills its
// items from the stored data whenever the user enters it (so it always offers
// what is stored at that moment), keeping the text it held. Empty values are
// never offered and a value stored on many lines is offered once.
//
// Coming back to the box from its own drop-down is no entry: the pick stays.
// Coming back from another window (the program's own dialogs, a PDF file
// chooser) refills the box without a word: an empty result's message is
// shown once per entry, not again when its own message box closes.
class RaporSecici : public QComboBox {
    Q_OBJECT
public:
    // The items to offer, in order, or the read that failed.
    using Doldurucu = std::function<ChooserReads::Choices()>;

    explicit RaporSecici(const QString &name, QWidget *parent = nullptr);

    // bosMesaj: message shown when the data holds no value ("" = none).
    void setDoldurucu(Doldurucu fill, const QString &bosMesaj = QString());
    // Refills now; false when nothing was found or the data could not be read.
    bool doldur();

Q_SIGNALS:
    // After a refill that found items.
    void dolduruldu();
    // The user chose an item (its full text).
    void secildi(const QString &text);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    bool fill(bool sayEmpty);

    Doldurucu m_fill;
    QString m_bosMesaj;
};
