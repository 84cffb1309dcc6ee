#pragma once

#include "EditorFixture.h"

#include <QApplication>
#include <QKeyCombination>
#include <QTest>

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

    void Undo() { Type(Qt::CTRL | Qt::Key_Z); }
    void Redo() { Type(Qt::CTRL | Qt::Key_Y); }
    void CycleMirror() { Type(Qt::CTRL | Qt::Key_M); }

    void PressCell(int col, int row) { Press(col * 40 + 20, row * 40 + 20); }
};
