#include "tools/pack/Commands.h"

#include "tools/pack/FolderPack.h"
#include "tools/pack/PackFiles.h"
#include "tools/pack/render/PackPictures.h"

namespace packtool {

void Render(const std::filesystem::path &folder, std::ostream &out)
{
    const labpack::Pack pack = ReadFolderPack(folder).pack;
    // Every picture drawn before the first is written: a diagram that does
    // not fit leaves the folder as it was.
    for (const packrender::PictureFile &picture : packrender::RenderPack(pack)) {
        const std::filesystem::path path = folder / PathOf(picture.fileName);
        WriteFile(path, picture.bytes);
        out << "нарисован " << TextOf(path) << '\n';
    }
}

} // namespace packtool
