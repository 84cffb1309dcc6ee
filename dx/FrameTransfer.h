#pragma once

/// Chooses how frames reach an X display; to be called before the application object
/// exists, by every program that shows the drawing surface.
void SendFramesOverTheConnection();
