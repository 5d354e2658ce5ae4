#include "engine/format_state.h"

TFormatState FormatState;
