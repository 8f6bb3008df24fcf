#include "broken.h"

int main() { return font_broken_obj.get_char_height(); }
