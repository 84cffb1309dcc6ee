#pragma once

#include "TMapDocument.h"

// The layout example: building 2 at (3, 5) and player two at (14, 12), nothing else.
inline TMapDocument LayoutExample()
{
    TMapDocument document;
    document.PlaceBuilding(3, 5, 2);
    document.SetPlayerStart(1, 14, 12);
    return document;
}
