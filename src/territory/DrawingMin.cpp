/*
 * An empty full-screen backdrop: calling it draws nothing.
 */
#include "territory/DrawingMin.h"

void DrawBackdrop() {}
