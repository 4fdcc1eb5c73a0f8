// The theory document beside the program is a Word 97 file: an OLE compound
// file whose directory holds a WordDocument stream.
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace {

std::uint32_t Read32(const QByteArray &data, qsizetype at)
{
    std::uint32_t value = 0;
    if (at >= 0 && at + 4 <= data.size())
        std::memcpy(&value, data.constData() + at, 4); // the format is little-endian, as is x86
    return value;
}

std::uint16_t Read16(const QByteArray &data, qsizetype at)
{
    std::uint16_t value = 0;
    if (at >= 0 && at + 2 <= data.size())
        std::memcpy(&value, data.constData() + at, 2);
    return value;
}

// The names of the streams in the compound file's directory.
QStringList StreamNames(const QByteArray &file)
{
    constexpr std::uint32_t EndOfChain = 0xfffffffe;
    const qsizetype sectorSize = qsizetype(1) << Read16(file, 30);
    const auto sectorOffset = [&](std::uint32_t sector) { return (sector + 1) * sectorSize; };
    const qsizetype fatEntriesPerSector = sectorSize / 4;
    // The first 109 FAT sectors are listed in the header; a small file needs no more.
    const auto nextSector = [&](std::uint32_t sector) {
        const std::uint32_t fatSector = Read32(file, 76 + 4 * (sector / fatEntriesPerSector));
        return Read32(file, sectorOffset(fatSector) + 4 * (sector % fatEntriesPerSector));
    };

    QStringList names;
    int guard = 0;
    for (std::uint32_t sector = Read32(file, 48);
         sector != EndOfChain && sectorOffset(sector) < file.size() && guard++ < 1000;
         sector = nextSector(sector)) {
        for (qsizetype entry = sectorOffset(sector); entry < sectorOffset(sector) + sectorSize;
             entry += 128) {
            const std::uint16_t nameBytes = Read16(file, entry + 64);
            const bool stream = file.size() > entry + 66 && file[entry + 66] == 2;
            if (stream && nameBytes >= 2 && nameBytes <= 64)
                names << QString::fromUtf16(
                    reinterpret_cast<const char16_t *>(file.constData() + entry),
                    nameBytes / 2 - 1);
        }
    }
    return names;
}

TEST(TheoryDocumentTest, IsAWord97Document)
{
    QFile document(QStringLiteral(BLOCKLAB_EXAMPLES_DIR "/Теория.doc"));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    const QByteArray file = document.readAll();

    const QByteArray signature("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8);
    ASSERT_TRUE(file.startsWith(signature));
    const QStringList streams = StreamNames(file);
    EXPECT_TRUE(streams.contains(QStringLiteral("WordDocument"))) << streams.join(u',').toStdString();
}

} // namespace
