// Prints what Windows reads from an executable's resources, for the tests to
// check: each image of the MAINICON icon group, the manifest, and the
// strings of the version information, as Explorer reads them, in UTF-8.
//   Resources PROGRAM.exe
#include <windows.h>
#include <cstdio>
#include <string>

namespace {

#pragma pack(push, 2)
// Two-byte packing makes the structs match the stored resource: an entry takes 14 bytes and the
// first one starts at offset 6. Default alignment would give 16 and 8, and every field read after
// that would be shifted.
struct IconGroupEntry {
    BYTE Width, Height, ColorCount, Reserved;
    WORD Planes, BitCount;
    DWORD BytesInRes;
    WORD Id;
};
struct IconGroup {
    WORD Reserved, Type, Count;
    // Declared with one element, but Count entries follow in the resource.
    IconGroupEntry Entries[1];
};
#pragma pack(pop)

// Returns a pointer into the loaded module, valid until FreeLibrary, or null with size left
// untouched.
const void *Resource(HMODULE module, const wchar_t *name, const wchar_t *type, DWORD *size)
{
    HRSRC found = FindResourceW(module, name, type);
    if (!found)
        return nullptr;
    *size = SizeofResource(module, found);
    return LockResource(LoadResource(module, found));
}

void PrintIcons(HMODULE module)
{
    DWORD size = 0;
    const auto *group = static_cast<const IconGroup *>(Resource(module, L"MAINICON", RT_GROUP_ICON, &size));
    if (!group) {
        std::printf("icon: none\n");
        return;
    }
    for (WORD i = 0; i < group->Count; ++i) {
        const IconGroupEntry &entry = group->Entries[i];
        // The width and height are single bytes, so 256 is stored as 0: a 0 by 0 entry prints as
        // 256x256.
        std::printf("icon: %ux%u, %u bits per pixel\n", entry.Width ? entry.Width : 256u,
                    entry.Height ? entry.Height : 256u, entry.BitCount);
    }
}

void PrintManifest(HMODULE module)
{
    DWORD size = 0;
    const auto *text = static_cast<const char *>(Resource(module, MAKEINTRESOURCEW(1), RT_MANIFEST, &size));
    // The resource has no terminating null of its own, so its size bounds the copy.
    std::printf("manifest: %s\n", text ? std::string(text, size).c_str() : "none");
}

std::string Utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // With -1 the count includes the terminating null: "ab" gives 3, so the string gets 2
    // characters. A failed conversion gives 0 and an empty string.
    std::string out(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

void PrintVersionStrings(const wchar_t *program)
{
    DWORD ignored = 0;
    std::string data(GetFileVersionInfoSizeW(program, &ignored), '\0');
    if (data.empty() || !GetFileVersionInfoW(program, 0, static_cast<DWORD>(data.size()), data.data())) {
        std::printf("version: none\n");
        return;
    }
    for (const wchar_t *name : {L"FileDescription", L"FileVersion", L"InternalName", L"OriginalFilename",
                                L"ProductName", L"ProductVersion"}) {
        // Only this one language and code page block is searched. Strings stored under another
        // print as (none).
        const std::wstring key = std::wstring(L"\\StringFileInfo\\041904B0\\") + name;
        wchar_t *value = nullptr;
        UINT length = 0;
        // On success value points into data, so it needs no freeing but must not outlive the
        // buffer.
        const bool found = VerQueryValueW(data.data(), key.c_str(), reinterpret_cast<void **>(&value), &length);
        std::printf("version %s: %s\n", Utf8(name).c_str(), found ? Utf8(value).c_str() : "(none)");
    }
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::printf("usage: Resources PROGRAM.exe\n");
        return 2;
    }
    // Mapped as data, so the program's resources can be read without running its code.
    HMODULE module = LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        std::printf("cannot load %ls: %lu\n", argv[1], GetLastError());
        return 1;
    }
    PrintIcons(module);
    PrintManifest(module);
    PrintVersionStrings(argv[1]);
    FreeLibrary(module);
    return 0;
}
