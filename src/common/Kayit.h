#pragma once

// The amount helpers' former name, kept while other branches still call it.
#include "common/Amounts.h"

namespace Kayit = Amounts;
