/*
 * Builds a frame in layers on one SDL target: clear, world, UI, screen-layer models, optional
 * capture, present. DrawWorld sorts the scene into two face lists; the second waits until the UI
 * is painted. Both passes fill the same raster, so each must copy its pixels out through Show
 * before the other begins. ReadMainCamera resamples whatever the raster holds when it is called.
 */
#include "app/tessaly/window/SdlRenderer.h"

#include <algorithm>

#include "app/tessaly/window/WorldView.h"
#include "engine/core/Log.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"

namespace tessaly::window {
namespace {

// The property's id is looked up once, but its value is read on each call, so a change to the
// global reaches the next frame.
engine::Vector2 WorldCurvature() {
    static const int kCurvatureId = engine::Shader::PropertyToID("_WorldCurvature");
    engine::Vector4 value = engine::Shader::GetGlobalVector(kCurvatureId);
    return {value.x, value.y};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* target) : _target(target), _ui(target) {}

void SdlRenderer::Render() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_target, &width, &height);
    SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_target, 0, 0, 0, 255);
    SDL_RenderClear(_target);
    // Emptied here and not in DrawWorld, which may be skipped or return early without a camera;
    // the last frame's models would then be drawn again.
    _screenFaces.clear();
    if (width > 0 && height > 0) {
        DrawWorld(width, height);
    }
    _ui.Paint(static_cast<float>(height));
    if (!_screenFaces.empty()) {
        DrawScreenModels(width, height);
    }

    if (_captureNext) {
        // Cleared before the attempt, so a capture that fails is not tried again on the next
        // frame.
        _captureNext = false;
        Capture(width, height);
    }
    SDL_RenderPresent(_target);
}

void SdlRenderer::DrawWorld(int width, int height) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    WorldView view = WorldView::Of(*camera, static_cast<float>(width), static_cast<float>(height), WorldCurvature());
    WorldPainter::Paint(view, _faces, &_screenFaces);
    engine::Color background = camera->BackgroundColor();
    // The world is copied without blending, so its background is made opaque whatever alpha the
    // camera's colour has.
    background.a = 1.0f;
    _raster.Begin(width, height, background);
    for (const WorldPainter::Face& face : _faces) {
        _raster.Draw(face.corners[0], face.corners[1], face.corners[2]);
    }
    Show(_world, width, height, SDL_BLENDMODE_NONE);
}

void SdlRenderer::DrawScreenModels(int width, int height) {
    // Starts fully transparent, so that blending leaves the UI visible wherever no model covers
    // it.
    _raster.Begin(width, height, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    for (const WorldPainter::Face& face : _screenFaces) {
        _raster.Draw(face.corners[0], face.corners[1], face.corners[2]);
    }
    Show(_screenModels, width, height, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Show(Picture& picture, int width, int height, SDL_BlendMode blend) {
    // The texture is reused while the size stays the same. A resize or an earlier failure, which
    // leaves the handle empty, makes a new one.
    if (!picture.texture || picture.width != width || picture.height != height) {
        picture.texture.reset(SDL_CreateTexture(_target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height));
        picture.width = width;
        picture.height = height;
    }
    // The chain stops at the first step that fails, so SDL_GetError describes that step. The pitch
    // is four bytes per ARGB pixel with no padding: 640 for a width of 160.
    if (!picture.texture || SDL_SetTextureBlendMode(picture.texture.get(), blend) != 0 ||
        SDL_UpdateTexture(picture.texture.get(), nullptr, _raster.Pixels().data(), width * 4) != 0 ||
        SDL_RenderCopy(_target, picture.texture.get(), nullptr, nullptr) != 0) {
        if (!_showFailed) {
            _showFailed = true;
            engine::Log::Warning(std::string("cannot show the world: ") + SDL_GetError(), "Window");
        }
        // Dropped on every failure, logged or not, so the next frame starts with a new texture.
        picture.texture.reset();
    }
}

bool SdlRenderer::ReadMainCamera(int width, int height, std::vector<std::uint8_t>* rgba) {
    const int sourceWidth = _raster.Width();
    const int sourceHeight = _raster.Height();
    const std::vector<std::uint32_t>& pixels = _raster.Pixels();
    if (rgba == nullptr || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0 ||
        pixels.size() < static_cast<std::size_t>(sourceWidth) * static_cast<std::size_t>(sourceHeight)) {
        return false;
    }
    // Past the checks, so a false return leaves the caller's buffer as it was.
    rgba->assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    for (int y = 0; y < height; ++y) {
        const int y0 = y * sourceHeight / height;
        // Blocks meet without gaps: reducing 160 columns to 64 gives output 0 the columns 0-1 and
        // output 1 the columns 2-4. When enlarging, the maximum keeps a block at least one pixel
        // wide and high, so the count below is never zero.
        const int y1 = std::max(y0 + 1, (y + 1) * sourceHeight / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * sourceWidth / width;
            const int x1 = std::max(x0 + 1, (x + 1) * sourceWidth / width);
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint32_t argb = pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(sourceWidth) +
                                                      static_cast<std::size_t>(sx)];
                    // Unpacks ARGB into sums ordered red, green, blue, alpha, the byte order of
                    // the output.
                    sum[0] += (argb >> 16) & 0xFFU;
                    sum[1] += (argb >> 8) & 0xFFU;
                    sum[2] += argb & 0xFFU;
                    sum[3] += (argb >> 24) & 0xFFU;
                }
            }
            const auto count = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
            std::uint8_t* out = rgba->data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                                static_cast<std::size_t>(x)) * 4;
            for (int c = 0; c < 4; ++c) {
                out[c] = static_cast<std::uint8_t>(sum[c] / count);
            }
        }
    }
    return true;
}

void SdlRenderer::Capture(int width, int height) {
    _captured.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!_captured) {
        engine::Log::Error(std::string("cannot hold a screenshot: ") + SDL_GetError(), "Window");
        return;
    }
    if (SDL_RenderReadPixels(_target, nullptr, SDL_PIXELFORMAT_ARGB8888, _captured->pixels, _captured->pitch) != 0) {
        engine::Log::Error(std::string("cannot read the frame back: ") + SDL_GetError(), "Window");
        // An unread surface is dropped, so Captured() gives null and not a blank picture.
        _captured.reset();
    }
}

}  // namespace tessaly::window
