#pragma once

// Former place of the printed settings, kept while other branches still include it.
#include "common/DocumentSettings.h"
