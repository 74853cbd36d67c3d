// Prints the program folder as the layer finds it, for the test that starts this program through links.
#include <cstdio>

#include "surface/files/paths.h"

int main() {
    std::puts(surface::paths::program_folder().c_str());
    return 0;
}
