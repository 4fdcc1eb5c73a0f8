#include "ScreenReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>
#include <unistd.h>

namespace {

const std::string Python = "/usr/bin/python3";
const std::string TreeScript = BLOCKLAB_ACCESSIBLE_TREE;
constexpr auto ReadTimeout = std::chrono::seconds(10);
// The script's own bound, below ours so that it reports rather than is killed.
const std::string ScriptTimeoutSeconds = "5";

AccessibleNode NodeFrom(const QJsonObject &object)
{
    AccessibleNode node;
    node.Role = object.value("role").toString().toStdString();
    node.Name = object.value("name").toString().toStdString();
    node.Rows = object.value("rows").toInt();
    node.Columns = object.value("columns").toInt();
    for (const QJsonValue child : object.value("children").toArray())
        node.Children.push_back(NodeFrom(child.toObject()));
    return node;
}

void Collect(const AccessibleNode &node, const std::string &role, std::vector<const AccessibleNode *> &found)
{
    if (node.Role == role)
        found.push_back(&node);
    for (const AccessibleNode &child : node.Children)
        Collect(child, role, found);
}

} // namespace

std::vector<const AccessibleNode *> AccessibleNode::All(const std::string &role) const
{
    std::vector<const AccessibleNode *> found;
    Collect(*this, role, found);
    return found;
}

std::vector<std::string> AccessibleNode::Names(const std::string &role) const
{
    std::vector<std::string> names;
    for (const AccessibleNode *node : All(role))
        if (!node->Name.empty())
            names.push_back(node->Name);
    return names;
}

const AccessibleNode *AccessibleNode::Find(const std::string &role, const std::string &name) const
{
    for (const AccessibleNode *node : All(role))
        if (node->Name == name)
            return node;
    return nullptr;
}

std::string AccessibleNode::Cell(int column, int row) const
{
    if (column < 0 || row < 0 || column >= Columns || row >= Rows)
        return {};
    const auto index = static_cast<size_t>(row * Columns + column);
    return index < Children.size() ? Children[index].Name : std::string();
}

ScreenReader::ScreenReader(std::string application, Environment env)
    : FApplication(std::move(application)), FEnv(std::move(env))
{
}

std::string ScreenReader::Missing()
{
    static const std::string missing = [] {
        if (access(Python.c_str(), X_OK) != 0)
            return Python + " is not installed";
        const RunResult probe = Run({Python, "-c", "import pyatspi"}, {}, ReadTimeout);
        return probe.ExitCode == 0 ? std::string() : Python + " has no pyatspi (python3-pyatspi)";
    }();
    return missing;
}

std::vector<AccessibleNode> ScreenReader::Windows()
{
    const RunResult read = Run({Python, TreeScript, FApplication, ScriptTimeoutSeconds}, FEnv, ReadTimeout);
    QJsonParseError error;
    const QJsonDocument tree = QJsonDocument::fromJson(QByteArray::fromStdString(read.Output), &error);
    if (read.ExitCode != 0 || !tree.isArray())
        throw std::runtime_error("the accessible tree could not be read (exit " +
                                 (read.ExitCode ? std::to_string(*read.ExitCode) : "on timeout") +
                                 "): " + error.errorString().toStdString());
    std::vector<AccessibleNode> windows;
    for (const QJsonValue window : tree.array())
        windows.push_back(NodeFrom(window.toObject()));
    return windows;
}
