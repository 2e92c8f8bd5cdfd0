// The fuzz targets link only the file cache and the platform's file and text layers: the
// out-of-memory box of my_malloc is answered here without a display.
#include "platform/MessageBox.h"

namespace platform {
int MessageBox(const char*, const char*, uint32_t) { return IdOk; }
} // namespace platform
