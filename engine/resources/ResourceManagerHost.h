#pragma once

typedef struct FT_LibraryRec_* FT_Library;

namespace Game {

// What the resource manager asks of the program that hosts it: the FreeType library its font pool
// rasterises with, which the host makes at start-up and ends after the fonts are gone. The game manager
// implements it and registers itself; with no host registered the font pool gets no library and draws no
// text. Main thread only.
class ResourceManagerHost {
public:
    // Null until a host registers; the host unregisters before it goes.
    static ResourceManagerHost* GetHost();
    static void SetHost(ResourceManagerHost* host);

    virtual ~ResourceManagerHost() = default;

    // Null while the host has none.
    virtual FT_Library GetFreeTypeLibrary() const = 0;
};

} // namespace Game
