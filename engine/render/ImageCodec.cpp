/*
 * Turns PNG and JPEG bytes into Color32 arrays and back through libpng and libjpeg. Decode picks a
 * decoder from the leading bytes; each decoder unpacks into a raw top-first buffer and fills the
 * caller's image only after the library has finished. The encoders reverse the rows on the way in
 * and collect their output in memory. Both libraries report fatal errors through a callback that
 * jumps back to the setjmp in the calling method, which releases the library state and reports
 * failure. PeekSize stands apart: it parses header bytes by hand and uses neither library.
 */
#include "engine/render/ImageCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace engine {

namespace {

// Takes 64-bit sizes so the libraries' unsigned values are compared before they are narrowed to
// int. A side of exactly 16384 passes, 16385 is refused.
bool DimensionsOk(std::uint64_t width, std::uint64_t height, std::string& error) {
    if (width == 0 || height == 0) {
        error = "image has no pixels";
        return false;
    }
    if (width > static_cast<std::uint64_t>(ImageCodec::MaxDimension) ||
        height > static_cast<std::uint64_t>(ImageCodec::MaxDimension)) {
        error = "image of " + std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
                std::to_string(ImageCodec::MaxDimension) + " pixels on a side";
        return false;
    }
    return true;
}

// ---- PNG ------------------------------------------------------------------------------------------
// libpng reports errors by longjmp, so everything that must survive a jump lives in this plain struct
// and is sized before setjmp; no C++ object with a destructor is created between setjmp and the jump.

struct PngReadSource {
    const std::uint8_t* data;
    std::size_t size;
    // Stays at or below size; PngRead relies on this for its subtraction.
    std::size_t offset;
};

// Holds the message across the jump, since PngError's own frame is gone by the time the decoder
// builds its error text.
struct PngErrorState {
    char message[256];
};

// libpng requires that an error handler does not return, so this ends in a jump to the setjmp of
// the running method. Messages over 255 characters are cut to fit.
void PngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof(state->message), "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* src = static_cast<PngReadSource*>(png_get_io_ptr(png));
    // Compares with the bytes left rather than adding count to offset, so a huge count cannot wrap
    // around. With size 100 and offset 90, a request for 11 fails and one for 10 passes. png_error
    // does not return, so the copy below is not reached.
    if (count > src->size - src->offset) png_error(png, "file is truncated");
    std::memcpy(out, src->data + src->offset, count);
    src->offset += count;
}

struct PngWriteTarget {
    std::vector<std::uint8_t>* bytes;
};

void PngWrite(png_structp png, png_bytep data, png_size_t count) {
    auto* target = static_cast<PngWriteTarget*>(png_get_io_ptr(png));
    target->bytes->insert(target->bytes->end(), data, data + count);
}

// Nothing to flush for a memory target, but the function must be supplied: given null, libpng
// installs its default flush, which treats the io pointer as a FILE.
void PngFlush(png_structp) {}

// ---- JPEG -----------------------------------------------------------------------------------------

struct JpegError {
    // Must stay the first member: libjpeg only knows the address of this manager, and
    // JpegErrorExit casts it back to the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    // JMSG_LENGTH_MAX is the buffer size that format_message expects.
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default handler, which would exit the process. The message is formatted
// before the jump because the caller destroys the libjpeg object after it.
void JpegErrorExit(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

// Silences text libjpeg would print to stderr. Warnings do not jump, so a decode that only raises
// warnings still succeeds.
void JpegOutputMessage(j_common_ptr) {}

} // namespace

bool ImageCodec::Decode(const std::uint8_t* data, std::size_t size, DecodedImage& out, std::string& error) {
    static const std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (data == nullptr || size == 0) {
        error = "no image data";
        return false;
    }
    // The length is tested first so that memcmp does not read past a short buffer.
    if (size >= 8 && std::memcmp(data, pngSignature, 8) == 0) return DecodePng(data, size, out, error);
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return DecodeJpeg(data, size, out, error);
    error = "data is neither PNG nor JPEG";
    return false;
}

bool ImageCodec::DecodePng(const std::uint8_t* data, std::size_t size, DecodedImage& out,
                           std::string& error) {
    PngErrorState errorState{};
    PngReadSource source{data, size, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errorState, PngError, PngWarning);
    if (png == nullptr) {
        error = "cannot start the PNG decoder";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "cannot start the PNG decoder";
        return false;
    }
    // Sized after the header is read, before any further libpng call that may jump.
    std::vector<std::uint8_t> raw;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool sizeOk = true;

    // Returns 0 when first called and 1 when PngError jumps back, so this branch is the cleanup
    // for every libpng failure below it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = std::string("PNG decoding failed: ") + errorState.message;
        return false;
    }
    png_set_read_fn(png, &source, PngRead);
    // Refuse absurd sizes before libpng allocates anything for them.
    png_set_user_limits(png, MaxDimension, MaxDimension);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);

    // Everything to 8-bit RGBA, values passed through unchanged (no gamma or alpha composition, so
    // colours under transparent pixels survive a round trip).
    if (bitDepth == 16) png_set_strip_16(png);
    // The expansions build on each other: palette indices become RGB here, low-depth gray becomes
    // full bytes (1-bit 1 turns into 255), and a tRNS chunk becomes an alpha channel, before gray
    // is widened to three channels.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Images with neither an alpha channel nor tRNS get an opaque fourth byte, so a 3-byte RGB
    // pixel also ends up 4 bytes wide.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Interlacing and the transforms above must be set before png_read_update_info, which fixes
    // the row size queried next.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The rows below are spaced four bytes per pixel; a wider libpng row would write past its
    // slot.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
        sizeOk = false;
    } else {
        // At the largest accepted size, 16384 by 16384, this is 1 GiB. The row pointers taken next
        // point into raw, so it must not be resized after them.
        raw.resize(static_cast<std::size_t>(width) * height * 4);
        rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            rows[y] = raw.data() + static_cast<std::size_t>(y) * width * 4;
        png_read_image(png, rows.data());
        // Reads on to the end chunk, so a file cut off after its pixels still fails.
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!sizeOk) {
        error = "PNG pixel layout could not be converted to RGBA";
        return false;
    }
    if (!DimensionsOk(width, height, error)) return false;

    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.pixels.resize(static_cast<std::size_t>(width) * height);
    for (png_uint_32 y = 0; y < height; ++y) {
        // Flips the image: with height 3, output row 0 comes from file row 2.
        const std::uint8_t* src = raw.data() + static_cast<std::size_t>(height - 1 - y) * width * 4;
        Color32* dst = out.pixels.data() + static_cast<std::size_t>(y) * width;
        for (png_uint_32 x = 0; x < width; ++x)
            dst[x] = Color32(src[x * 4], src[x * 4 + 1], src[x * 4 + 2], src[x * 4 + 3]);
    }
    return true;
}

bool ImageCodec::DecodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& out,
                            std::string& error) {
    // Zeroed so that jpeg_destroy_decompress is harmless even if the jump comes before the object
    // is fully created.
    jpeg_decompress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.manager);
    err.manager.error_exit = JpegErrorExit;
    err.manager.output_message = JpegOutputMessage;
    std::vector<std::uint8_t> raw;
    int components = 0;
    bool cmyk = false;

    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        error = std::string("JPEG decoding failed: ") + err.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Checked between header and jpeg_start_decompress, before the working buffers for the full
    // image are allocated.
    if (!DimensionsOk(info.image_width, info.image_height, error)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // libjpeg turns YCCK into CMYK but not CMYK into RGB, so four-channel files are taken as CMYK
    // and converted by hand below. The output space must be chosen before jpeg_start_decompress.
    cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    components = info.output_components;
    raw.resize(static_cast<std::size_t>(info.output_width) * info.output_height * components);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row =
            raw.data() + static_cast<std::size_t>(info.output_scanline) * info.output_width * components;
        // Advances output_scanline, which both ends the loop and selects the next row's place in
        // raw.
        jpeg_read_scanlines(&info, &row, 1);
    }
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);

    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = raw.data() + static_cast<std::size_t>(height - 1 - y) * width * components;
        Color32* dst = out.pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = src + x * components;
            if (cmyk) {
                // Such files store inverted CMYK (as written by common image tools).
                const int k = p[3];
                // With inverted inks 255 means no ink, so colour times black gives RGB directly:
                // 200 with k 128 becomes 200 * 128 / 255 = 100.
                dst[x] = Color32(static_cast<std::uint8_t>(p[0] * k / 255),
                                 static_cast<std::uint8_t>(p[1] * k / 255),
                                 static_cast<std::uint8_t>(p[2] * k / 255), 255);
            } else if (components >= 3) {
                dst[x] = Color32(p[0], p[1], p[2], 255);
            } else {
                dst[x] = Color32(p[0], p[0], p[0], 255);
            }
        }
    }
    return true;
}

std::vector<std::uint8_t> ImageCodec::EncodePng(int width, int height, const std::vector<Color32>& pixels) {
    return EncodePng(width, height, pixels, true);
}

std::vector<std::uint8_t> ImageCodec::EncodePng(int width, int height, const std::vector<Color32>& pixels,
                                                bool withAlpha) {
    std::vector<std::uint8_t> bytes;
    // The pixel count must match exactly, since the row arithmetic below indexes without further
    // checks.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return bytes;
    const std::size_t channels = withAlpha ? 4 : 3;
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    // Top row first, as the file wants it.
    std::vector<std::uint8_t> raw(stride * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const Color32* src = pixels.data() + static_cast<std::size_t>(height - 1 - y) * width;
        std::uint8_t* dst = raw.data() + static_cast<std::size_t>(y) * stride;
        if (withAlpha) {
            // Copies whole pixels, which relies on Color32 being four bytes in r, g, b, a order.
            std::memcpy(dst, src, stride);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            dst[x * 3] = src[x].r;
            dst[x * 3 + 1] = src[x].g;
            dst[x * 3 + 2] = src[x].b;
        }
    }
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y)
        rows[y] = raw.data() + static_cast<std::size_t>(y) * stride;

    PngErrorState errorState{};
    PngWriteTarget target{&bytes};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errorState, PngError, PngWarning);
    if (png == nullptr) return {};
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        // Drops whatever PngWrite had already appended, so a failure yields an empty vector and
        // not a partial file.
        bytes.clear();
        return bytes;
    }
    png_set_write_fn(png, &target, PngWrite, PngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::vector<std::uint8_t> ImageCodec::EncodeJpeg(int width, int height, const std::vector<Color32>& pixels,
                                                 int quality) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return {};
    // One row of scratch space, refilled for each scanline; the alpha byte is left out.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * 3);
    jpeg_compress_struct info{};
    JpegError err{};
    unsigned char* buffer = nullptr;
    unsigned long bufferSize = 0;
    info.err = jpeg_std_error(&err.manager);
    err.manager.error_exit = JpegErrorExit;
    err.manager.output_message = JpegOutputMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    // libjpeg allocates and grows the output buffer itself; it belongs to this method, which must
    // free it on both exits.
    jpeg_mem_dest(&info, &buffer, &bufferSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Derives its settings from in_color_space, so the input fields have to be set first.
    jpeg_set_defaults(&info);
    // Out-of-range quality is clamped: 0 becomes 1 and 250 becomes 100. TRUE keeps the
    // quantization tables within baseline limits.
    jpeg_set_quality(&info, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const Color32* src =
            pixels.data() +
            static_cast<std::size_t>(height - 1 - static_cast<int>(info.next_scanline)) * width;
        for (int x = 0; x < width; ++x) {
            rgb[x * 3] = src[x].r;
            rgb[x * 3 + 1] = src[x].g;
            rgb[x * 3 + 2] = src[x].b;
        }
        JSAMPROW row = rgb.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Only after jpeg_finish_compress do buffer and bufferSize describe the complete file.
    std::vector<std::uint8_t> bytes(buffer, buffer + bufferSize);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

// Width and height are written only on success. They are returned as declared, without applying
// MaxDimension.
bool ImageCodec::PeekSize(const std::uint8_t* data, std::size_t size, int& width, int& height,
                          std::string& error) {
    // Big-endian read: bytes 0, 0, 1, 2 give 258. The caller must have checked that four bytes are
    // there.
    const auto big32 = [data](std::size_t at) {
        return (std::uint64_t{data[at]} << 24) | (std::uint64_t{data[at + 1]} << 16) |
               (std::uint64_t{data[at + 2]} << 8) | std::uint64_t{data[at + 3]};
    };
    static const std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size >= 8 && std::memcmp(data, pngSignature, 8) == 0) {
        // The first chunk of every PNG is IHDR: length, type, then width and height.
        if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) {
            error = "PNG without an image header";
            return false;
        }
        // After 8 signature bytes, 4 of length and 4 of type, width starts at 16 and height at 20,
        // hence the 24-byte minimum.
        const std::uint64_t w = big32(16);
        const std::uint64_t h = big32(20);
        // PNG limits sizes to 31 bits, which also keeps the casts to int in range.
        if (w > 0x7fffffff || h > 0x7fffffff) {
            error = "PNG header declares an impossible size";
            return false;
        }
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8) {
        // Walk the marker segments up to the first start-of-frame, which holds the size.
        std::size_t at = 2;
        while (at + 4 <= size) {
            if (data[at] != 0xff) break;
            const std::uint8_t marker = data[at + 1];
            // Extra 0xff bytes may pad a marker, so move one byte and look again.
            if (marker == 0xff) {
                ++at;
                continue;
            }
            const std::size_t length = (std::size_t{data[at + 2]} << 8) | data[at + 3];
            // Start-of-frame markers are C0 to CF except C4 (Huffman tables), C8 (reserved) and CC
            // (arithmetic conditioning).
            const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
            if (frame) {
                // Length takes bytes 2 and 3 and precision byte 4, then come height and width, two
                // bytes each. Height bytes 2 and 88 mean 600.
                if (at + 9 > size) break;
                height = (data[at + 5] << 8) | data[at + 6];
                width = (data[at + 7] << 8) | data[at + 8];
                return true;
            }
            if (length < 2) break;
            // The length counts its own two bytes but not the marker's: a segment at 2 with length
            // 16 leads to 20.
            at += 2 + length;
        }
        error = "JPEG without a frame header";
        return false;
    }
    error = "not a PNG or JPEG image";
    return false;
}

} // namespace engine
