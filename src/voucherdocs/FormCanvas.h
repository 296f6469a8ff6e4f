#pragma once

// Former place of the form canvas, kept while other branches still include it.
#include "common/FormCanvas.h"
