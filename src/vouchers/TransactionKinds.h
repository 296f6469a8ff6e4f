#pragma once

#include <QString>
#include <QStringList>

// The transaction kinds of a voucher line (IslemTur): 1 to 8 are receipts,
// 9 to 19 issues; 20 has no label. The ledgers show the same labels.
namespace TransactionKinds {

// Label of a code, "" for 20, for the empty text and for any unknown code.
QString label(int code);
// Label of the exact text of a grid cell ("10" -> "Tüketim", "010" -> "").
// known is false when the text is neither empty, "20" nor a code 1 to 19.
QString labelOfText(const QString &text, bool *known = nullptr);
// The 19 labels in code order (item n-1 is code n).
QStringList labels();
bool isReceipt(int code);
bool isIssue(int code);

} // namespace TransactionKinds
