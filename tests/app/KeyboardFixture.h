#pragma once

#include "EditorFixture.h"

#include <QApplication>
#include <QKeyCombination>
#include <QTest>
#include <QTimer>

#include <functional>

/// The window made the active one, as a user's window is, with keys typed into whichever
/// control has the keyboard focus, as a keyboard delivers them.
class KeyboardTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ActivateForm();
    }

    void ActivateForm()
    {
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    void Type(QKeyCombination keys)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "a key needs a control with the focus";
        QTest::keyClick(focus, keys.key(), keys.keyboardModifiers());
    }

    /// Presses `keys` and runs `during` with the modal window of type `Window` they open,
    /// while it is open. False when no such window opened.
    template <typename Window> bool WhileModal(QKeyCombination keys, const std::function<void(Window &)> &during)
    {
        bool opened = false;
        // Owned here, so it cannot fire after this function when no window opened.
        QTimer inside;
        inside.setSingleShot(true);
        QObject::connect(&inside, &QTimer::timeout, [&] {
            auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
            if (!window)
                return;
            opened = true;
            during(*window);
        });
        inside.start(0);
        Type(keys);
        return opened;
    }

    void Undo() { Type(Qt::CTRL | Qt::Key_Z); }
    void Redo() { Type(Qt::CTRL | Qt::Key_Y); }
    void CycleMirror() { Type(Qt::CTRL | Qt::Key_M); }

    void PressCell(int col, int row) { Press(col * 40 + 20, row * 40 + 20); }
};
