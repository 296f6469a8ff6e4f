#pragma once

// Former home of the exact decimals, kept while other branches still include it.
#include "common/Amounts.h"

using DecimalNumber = Decimal;
namespace DocumentFormat {
using Amounts::tutarHizala;
using Amounts::tutarHizalaVirgul;
} // namespace DocumentFormat
