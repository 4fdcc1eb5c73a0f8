// What a screen reader finds in a window built from the layer.
#include "platform/application/Application.h"
#include "platform/controls/BitBtn.h"
#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Shape.h"
#include <QAccessible>
#include <gtest/gtest.h>

namespace {

// Gives the children in index order as "role:name", with the role as its number. On the way it
// checks that each child and its parent agree on the index and on the parentage, so callers need
// only compare the list.
QStringList Children(QAccessibleInterface *parent)
{
    QStringList found;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *child = parent->child(i);
        found << QStringLiteral("%1:%2").arg(child->role()).arg(child->text(QAccessible::Name));
        EXPECT_EQ(parent->indexOfChild(child), i);
        EXPECT_EQ(child->parent(), parent);
    }
    return found;
}

TEST(Accessibility, LabelsAndPicturesAreNamedChildrenBeforeTheWindowedControls)
{
    TApplication app;
    TForm form;
    form.SetClientSize(200, 100);
    new TShape(&form); // decoration: not shown to screen readers
    auto *label = new TLabel(&form);
    label->SetCaption(QStringLiteral("Операция:"));
    auto *image = new TImage(&form);
    image->SetName(QStringLiteral("Image1"));
    auto *button = new TBitBtn(&form);
    button->SetCaption(QStringLiteral("Проверка"));
    form.Show();

    QAccessibleInterface *client = QAccessible::queryAccessibleInterface(form.ClientWidget());
    ASSERT_NE(client, nullptr);
    // Writes a role as Children does, as a decimal number.
    const auto role = [](QAccessible::Role r) { return QString::number(r); };
    EXPECT_EQ(Children(client), QStringList({role(QAccessible::StaticText) + ":Операция:",
                                             role(QAccessible::Graphic) + ":Image1",
                                             role(QAccessible::Button) + ":Проверка"}));

    // The interface obtained before the change is asked again, so a new caption has to show
    // through it without a new query.
    label->SetCaption(QStringLiteral("ВЕРНО!"));
    EXPECT_EQ(client->child(0)->text(QAccessible::Name), "ВЕРНО!");
    // A hidden label keeps its place at index 0 and is only marked invisible. Deleting it takes it
    // out: the count falls from 3 to 2 and the picture moves up to index 0.
    label->SetVisible(false);
    EXPECT_TRUE(client->child(0)->state().invisible);
    delete label;
    EXPECT_EQ(client->childCount(), 2);
    EXPECT_EQ(client->child(0)->text(QAccessible::Name), "Image1");
}

} // namespace
