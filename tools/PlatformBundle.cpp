// Writes the platform SDK's resource bundle, and the default picture beside it, into the folder named on the
// command line: the build runs it into the program's folder, the package folder the SDK reads them from.
#include "devworld/PlatformBundle.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <package folder>\n", argv[0]);
        return 2;
    }
    return DevWorld::WritePlatformBundle(argv[1]) ? 0 : 1;
}
