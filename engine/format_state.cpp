// The one process-wide FormatState.
#include "engine/format_state.h"

TFormatState FormatState;
