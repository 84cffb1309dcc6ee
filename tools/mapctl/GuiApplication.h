#pragma once

#include <QGuiApplication>

#include <memory>

/// A GUI application for drawing text into pictures. It always draws offscreen, whatever
/// QT_QPA_PLATFORM says: the picture goes to a file, and a display named but missing must
/// not stop it.
std::unique_ptr<QGuiApplication> MakeGuiApplication();
