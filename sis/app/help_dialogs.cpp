/*
 * Shows the two help boxes, each modal over the parent it is given and gone once the user closes
 * it. The texts are written out here and are not built from the key bindings, so a key or mouse
 * action changed elsewhere has to be changed here as well.
 */
#include "sis/app/help_dialogs.h"

#include <QMessageBox>

namespace sis {

void ShowKeysHelp(QWidget* parent)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Keys and mouse"), QString(), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("keysHelp"));
    // Set outright, so that Qt reads the tags as markup without having to judge from the text
    // whether it is rich.
    box.setTextFormat(Qt::RichText);
    // Being rich text, the signs need entities: &gt; shows as > in the menu path and &minus; as a
    // true minus sign.
    box.setText(QStringLiteral(
        "<p><b>When a program asks for a position</b> (the prompt line says what it wants; the cursor "
        "is a crosshair):</p>"
        "<table cellspacing='4'>"
        "<tr><td><b>Left click</b></td><td>the position. Near a point item, where 'Point' shows, the "
        "click gives that item's own position exactly.</td></tr>"
        "<tr><td><b>Esc</b></td><td>stop</td></tr>"
        "<tr><td><b>Enter</b></td><td>go on (the program says what it means)</td></tr>"
        "<tr><td><b>Backspace</b></td><td>take back the last input</td></tr>"
        "</table>"
        "<p><b>At any time</b></p>"
        "<table cellspacing='4'>"
        "<tr><td><b>Right or middle drag</b></td><td>move the map</td></tr>"
        "<tr><td><b>Arrow keys</b></td><td>move the map (not while a position is asked for)</td></tr>"
        "<tr><td><b>Wheel</b></td><td>zoom around the cursor</td></tr>"
        "<tr><td><b>+ and &minus;</b></td><td>zoom in and out</td></tr>"
        "<tr><td><b>Ctrl+0</b></td><td>the whole sheet</td></tr>"
        "</table>"
        "<p>While a program has taken the GIS over (see the status bar), clicks on the map are not taken.</p>"
        "<p><b>While a scan is placed</b> (File &gt; Place scan...), a left click places the corner the "
        "dialog asks for, and a left drag moves a corner's mark.</p>"));
    // exec runs its own event loop and returns when the box is closed, so the box can live on the
    // stack.
    box.exec();
}

void ShowAboutBox(QWidget* parent)
{
    // about takes no text format; the text opens with a tag, by which Qt's automatic detection
    // knows it for rich text.
    QMessageBox::about(parent, QStringLiteral("About sis"),
                       QStringLiteral("<p><b>sis</b>, the GIS of Sorvanta.</p>"
                                      "<p>Shows a scanned map sheet placed by its world file, takes your clicks "
                                      "and keys for the program linked to it over GIS Link, draws what that "
                                      "program asks for, and converts map positions to latitude, longitude "
                                      "and height.</p>"));
}

}  // namespace sis
