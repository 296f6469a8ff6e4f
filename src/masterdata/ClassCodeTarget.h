#pragma once

#include <QString>

// A window the class window can send its class code to ("Hesap Kod Değiştirme
// Alanına Gönder"): the code change window, which lives in a folder above.
class ClassCodeTarget {
public:
    virtual ~ClassCodeTarget() = default;
    virtual void takeClassCode(const QString &code) = 0;
};
