/*
 * Runs a Python script as a child process for each reading and each press, and turns its JSON
 * output into nodes. Windows() builds the whole tree by value, and the search methods then walk
 * that copy in memory without asking the program again. A tree is therefore a snapshot: to see a
 * change, call Windows() anew. Press() hands the script only a name, so it depends on no tree read
 * earlier.
 */
#include "tests/e2e/ScreenReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <stdexcept>
#include <unistd.h>

namespace {

const std::string Python = "/usr/bin/python3";
const std::string TreeScript = BLOCKLAB_ACCESSIBLE_TREE;
constexpr auto ReadTimeout = std::chrono::seconds(10);
// The script's own bound, below ours so that it reports rather than is killed.
const std::string ScriptTimeoutSeconds = "5";

// Recurses through the children. A key that is absent or of another type gives empty text, 0 or an
// empty list instead of an error.
AccessibleNode NodeFrom(const QJsonObject &object)
{
    AccessibleNode node;
    node.role = object.value("role").toString().toStdString();
    node.name = object.value("name").toString().toStdString();
    node.rows = object.value("rows").toInt();
    node.columns = object.value("columns").toInt();
    for (const QJsonValue action : object.value("actions").toArray())
        node.actions.push_back(action.toString().toStdString());
    for (const QJsonValue child : object.value("children").toArray())
        node.children.push_back(NodeFrom(child.toObject()));
    return node;
}

// Visits a node before its children, so the front of the result is the first match in tree order.
// The pointers lead into the searched tree and hold only while it lives unchanged.
template <typename Wanted>
void Collect(const AccessibleNode &node, const Wanted &wanted, std::vector<const AccessibleNode *> &found)
{
    if (wanted(node))
        found.push_back(&node);
    for (const AccessibleNode &child : node.children)
        Collect(child, wanted, found);
}

} // namespace

std::vector<const AccessibleNode *> AccessibleNode::All(const std::string &wantedRole) const
{
    std::vector<const AccessibleNode *> found;
    Collect(*this, [&](const AccessibleNode &node) { return node.role == wantedRole; }, found);
    return found;
}

// Repeated names are kept, so a caller can tell one label from two alike.
std::vector<std::string> AccessibleNode::Names(const std::string &wantedRole) const
{
    std::vector<std::string> names;
    for (const AccessibleNode *node : All(wantedRole))
        if (!node->name.empty())
            names.push_back(node->name);
    return names;
}

const AccessibleNode *AccessibleNode::Find(const std::string &wantedRole, const std::string &wantedName) const
{
    for (const AccessibleNode *node : All(wantedRole))
        if (node->name == wantedName)
            return node;
    return nullptr;
}

const AccessibleNode *AccessibleNode::Named(const std::string &wantedName) const
{
    std::vector<const AccessibleNode *> found;
    Collect(*this, [&](const AccessibleNode &node) { return node.name == wantedName; }, found);
    return found.empty() ? nullptr : found.front();
}

const AccessibleNode *AccessibleNode::Pressable(const std::string &wantedName) const
{
    std::vector<const AccessibleNode *> found;
    // A node of the right name without a "Press" action doesn't end the search, so a label with
    // the same caption can't hide the button.
    Collect(
        *this,
        [&](const AccessibleNode &node) {
            return node.name == wantedName &&
                   std::find(node.actions.begin(), node.actions.end(), "Press") != node.actions.end();
        },
        found);
    return found.empty() ? nullptr : found.front();
}

std::string AccessibleNode::Cell(int column, int row) const
{
    // Without the column check, column 3 of row 0 in a three-column table would give index 3,
    // which is column 0 of row 1.
    if (column < 0 || row < 0 || column >= columns || row >= rows)
        return {};
    const auto index = static_cast<size_t>(row * columns + column);
    // Column 1, row 2 of three columns is child 2 * 3 + 1 = 7. A table with fewer children than
    // rows times columns reads as empty there.
    return index < children.size() ? children[index].name : std::string();
}

ScreenReader::ScreenReader(std::string application, Environment env)
    : FApplication(std::move(application)), FEnv(std::move(env))
{
}

std::string ScreenReader::Missing()
{
    // Probed once per process; a failure is remembered as well as a success.
    static const std::string missing = [] {
        if (access(Python.c_str(), X_OK) != 0)
            return Python + " is not installed";
        const RunResult probe = Run({Python, "-c", "import pyatspi"}, {}, ReadTimeout);
        return probe.exitCode == 0 ? std::string() : Python + " has no pyatspi (python3-pyatspi)";
    }();
    return missing;
}

std::vector<AccessibleNode> ScreenReader::Windows()
{
    const RunResult read = Run({Python, TreeScript, FApplication, ScriptTimeoutSeconds}, FEnv, ReadTimeout);
    QJsonParseError error;
    const QJsonDocument tree = QJsonDocument::fromJson(QByteArray::fromStdString(read.output), &error);
    // After a timeout exitCode is empty, which also compares unequal to 0, so that case throws
    // too.
    if (read.exitCode != 0 || !tree.isArray())
        throw std::runtime_error("the accessible tree could not be read (exit " +
                                 (read.exitCode ? std::to_string(*read.exitCode) : "on timeout") +
                                 "): " + error.errorString().toStdString());
    std::vector<AccessibleNode> windows;
    for (const QJsonValue window : tree.array())
        windows.push_back(NodeFrom(window.toObject()));
    return windows;
}

bool ScreenReader::Press(const std::string &name)
{
    const RunResult press = Run({Python, TreeScript, FApplication, ScriptTimeoutSeconds, name}, FEnv, ReadTimeout);
    // Exit code 3 becomes false; an empty exitCode differs from both 0 and 3, so a timeout throws.
    if (press.exitCode != 0 && press.exitCode != 3)
        throw std::runtime_error("the screen reader could not press " + name + " (exit " +
                                 (press.exitCode ? std::to_string(*press.exitCode) : "on timeout") + ")");
    return press.exitCode == 0;
}
