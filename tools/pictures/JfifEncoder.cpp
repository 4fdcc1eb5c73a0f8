/*
 * Compresses a picture with libjpeg into memory and returns the bytes. EncodeJfif converts the
 * image to packed RGB, lets Compress run the library, then copies the result or turns a failure
 * into an exception. Library errors leave by a longjmp from TrapError into Compress, so objects
 * with destructors stay in EncodeJfif. EncodeJfifNearSize repeats the whole encoding for each
 * quality.
 */
#include "tools/pictures/JfifEncoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>
#include <string>

namespace pictures {

namespace {

struct ErrorTrap {
    // Must stay the first member: TrapError casts the library's pointer to it back to the whole
    // ErrorTrap.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The library's default handler ends the process, and error_exit must not return, so this one
// saves the text and jumps.
void TrapError(j_common_ptr cinfo)
{
    auto *trap = reinterpret_cast<ErrorTrap *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, trap->message);
    std::longjmp(trap->jump, 1);
}

// Plain C data only between setjmp and longjmp: nothing here needs a destructor.
bool Compress(const QImage &rgb, int quality, ErrorTrap &trap, unsigned char *&buffer,
              unsigned long &size)
{
    jpeg_compress_struct cinfo;
    cinfo.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = TrapError;
    // Yields 0 when the jump point is set and 1 when TrapError lands here.
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // This call resets the sampling factors, so they are set after it.
    jpeg_set_colorspace(&cinfo, JCS_YCbCr);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = FALSE;
    cinfo.dct_method = JDCT_ISLOW; // exact integer transform: same bytes on every machine
    cinfo.comp_info[0].h_samp_factor = 2;
    cinfo.comp_info[0].v_samp_factor = 2;
    for (int c = 1; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 1;
    cinfo.density_unit = 1; // dots per inch
    cinfo.X_density = 300;
    cinfo.Y_density = 300;

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // A QImage row may carry padding, so each scanline is handed over on its own.
        auto *row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

QByteArray EncodeJfif(const QImage &image, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    ErrorTrap trap{};
    // A null pointer makes jpeg_mem_dest allocate the output with malloc, hence std::free rather
    // than delete.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const bool ok = Compress(rgb, quality, trap, buffer, size);
    QByteArray out;
    if (ok)
        out = QByteArray(reinterpret_cast<const char *>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    if (!ok)
        throw std::runtime_error(std::string("JPEG encoding failed: ") + trap.message);
    return out;
}

QByteArray EncodeJfifNearSize(const QImage &image, qsizetype targetBytes)
{
    QByteArray best;
    // The strict comparison keeps the lower quality on a tie: for target 1000, a size of 990 is
    // not replaced by 1010.
    for (int quality = 1; quality <= 100; ++quality) {
        QByteArray candidate = EncodeJfif(image, quality);
        if (best.isEmpty() ||
            std::abs(candidate.size() - targetBytes) < std::abs(best.size() - targetBytes))
            best = std::move(candidate);
    }
    return best;
}

} // namespace pictures
