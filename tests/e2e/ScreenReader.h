#pragma once
// What a screen reader finds of the program over AT-SPI, read through
// accessible_tree.py with the system's Python and its pyatspi.
#include "tests/e2e/Subprocess.h"
#include <string>
#include <vector>

struct AccessibleNode {
    std::string role; // AT-SPI role name: "alert", "label", "table", ...
    std::string name; // what is spoken; a label's caption
    std::vector<std::string> actions; // what it offers to do: "Press", ...
    int rows = 0, columns = 0; // of a table; its cells are its children row by row
    std::vector<AccessibleNode> children; // showing ones; all cells of a table

    // The descendants of the role, in tree order, this node included.
    std::vector<const AccessibleNode *> All(const std::string &wantedRole) const;
    // Their names, empty ones left out.
    std::vector<std::string> Names(const std::string &wantedRole) const;
    // The first descendant of the role and name, or nullptr.
    const AccessibleNode *Find(const std::string &wantedRole, const std::string &wantedName) const;
    // The first descendant of the name, or nullptr.
    const AccessibleNode *Named(const std::string &wantedName) const;
    // The first descendant of the name that can be pressed, or nullptr.
    // A button is found so, as a screen reader's user finds it, whatever
    // role name the system gives it ("push button", "button").
    const AccessibleNode *Pressable(const std::string &wantedName) const;
    // A table's cell; the empty text outside the table.
    std::string Cell(int column, int row) const;
};

class ScreenReader {
public:
    // The application is found by its name on the session bus that the
    // environment's DBUS_SESSION_BUS_ADDRESS names.
    ScreenReader(std::string application, Environment env);

    // Whether the system's Python has pyatspi; empty when it has, else why not.
    static std::string Missing();

    // The application's showing windows; none before it joins the bus.
    // Throws std::runtime_error when the tree cannot be read.
    std::vector<AccessibleNode> Windows();
    // Presses the first showing object of the name that can be pressed;
    // false when there is none.
    bool Press(const std::string &name);

private:
    std::string FApplication;
    Environment FEnv;
};
