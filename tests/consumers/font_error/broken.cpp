/*
 * Returns the cell height of font_broken_obj as the exit status.
 */
#include "broken.h"

int main() { return font_broken_obj.cell_height(); }
