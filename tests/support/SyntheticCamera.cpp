/*
 * Generates camera frames from scripted scenes. A SceneScript maps a frame number to a
 * SyntheticScene, and DrawScene paints that scene. SyntheticCamera::Read does the pacing, drawing,
 * blurring and noise for each frame, and keeps its count in an atomic so FramesDelivered can be
 * read from another thread. SyntheticCameraProvider holds a mutex-guarded list of named factories,
 * and Open calls the chosen factory only after the lock is released.
 */
#include "support/SyntheticCamera.h"

#include <cmath>
#include <numbers>
#include <thread>
#include <utility>

#include <opencv2/imgproc.hpp>

namespace orvex {

SceneScript StillScene(SyntheticScene scene) {
    return [scene = std::move(scene)](std::uint64_t) { return scene; };
}

SceneScript SceneSequence(std::vector<SyntheticScene> scenes) {
    return [scenes = std::move(scenes)](std::uint64_t frameNumber) {
        if (scenes.empty()) {
            return SyntheticScene{};
        }
        // The script cycles through the scenes: with 4 scenes, frame 9 shows scenes[1].
        return scenes[frameNumber % scenes.size()];
    };
}

SceneScript CirclingObject(int width, int height) {
    return [width, height](std::uint64_t frameNumber) {
        // One full turn takes 120 frames, so frame 30 lies at angle pi/2, a quarter turn on.
        const double angle = 2 * std::numbers::pi * static_cast<double>(frameNumber % 120) / 120;
        // The side is never below 4 pixels. At 320 x 240 the side is 30 and the radius is 60.
        const int side = std::max(4, std::min(width, height) / 8);
        const double radius = std::min(width, height) / 4.0;
        const int x = static_cast<int>(std::lround(width / 2.0 + radius * std::cos(angle)));
        const int y = static_cast<int>(std::lround(height / 2.0 + radius * std::sin(angle)));
        SyntheticScene scene;
        scene.objects.push_back({cv::Rect(x - side / 2, y - side / 2, side, side)});
        return scene;
    };
}

cv::Mat DrawScene(const SyntheticScene& scene, int width, int height) {
    cv::Mat picture(height, width, CV_8UC3, scene.background);
    for (const SyntheticObject& object : scene.objects) {
        if (object.shape == SyntheticObject::Shape::Disc) {
            // The disc is the ellipse inscribed in area, centred on its middle and not rotated.
            const cv::Point2f centre(object.area.x + object.area.width / 2.0f,
                                     object.area.y + object.area.height / 2.0f);
            const cv::Size2f size(static_cast<float>(object.area.width),
                                  static_cast<float>(object.area.height));
            cv::ellipse(picture, cv::RotatedRect(centre, size, 0), object.colour, cv::FILLED,
                        cv::LINE_8);
        } else {
            cv::rectangle(picture, object.area, object.colour, cv::FILLED, cv::LINE_8);
        }
    }
    return picture;
}

SyntheticCamera::SyntheticCamera(SyntheticCameraOptions options, SceneScript script)
    : options(options), script(std::move(script)) {}

bool SyntheticCamera::Read(cv::Mat& frame) {
    // The counter advances only after a frame is made. A refused read therefore leaves the number
    // unchanged, and the next call reuses it.
    const std::uint64_t frameNumber = framesDelivered.load();
    if (options.frameLimit != 0 && frameNumber >= options.frameLimit) {
        return false;
    }
    if (options.framesPerSecond > 0) {
        // Paced against a schedule, so that slow readers do not drift; a
        // reader that fell far behind starts a new schedule.
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / options.framesPerSecond));
        const auto now = std::chrono::steady_clock::now();
        // nextFrameTime starts at the clock's epoch, so the first paced read also takes this
        // branch and returns at once.
        if (nextFrameTime < now - period) {
            nextFrameTime = now;
        }
        std::this_thread::sleep_until(nextFrameTime);
        nextFrameTime += period;
    }
    frame =
        DrawScene(script ? script(frameNumber) : SyntheticScene{}, options.width, options.height);
    if (options.edgeBlur > 0) cv::GaussianBlur(frame, frame, cv::Size(), options.edgeBlur);
    if (options.noise > 0) {
        cv::Mat noise(frame.size(), CV_16SC3);
        // The seed depends only on the frame number, so frame n gets the same noise on every run
        // and on every camera.
        cv::RNG(0x5eed0000u + frameNumber).fill(noise, cv::RNG::NORMAL, 0, options.noise);
        cv::Mat noisy;
        frame.convertTo(noisy, CV_16SC3);
        noisy += noise;
        noisy.convertTo(frame, CV_8UC3);  // saturates at 0 and 255
    }
    // Times come from the frame number, not the clock. Unpaced frame 45 is stamped 45 / 30 = 1.5
    // s.
    frameTime = static_cast<double>(frameNumber) / NominalFrameRate();
    framesDelivered.store(frameNumber + 1);
    return true;
}

double SyntheticCamera::NominalFrameRate() const {
    return options.framesPerSecond > 0 ? options.framesPerSecond : 30.0;
}

int SyntheticCamera::Width() const { return options.width; }

int SyntheticCamera::Height() const { return options.height; }

std::uint64_t SyntheticCamera::FramesDelivered() const { return framesDelivered.load(); }

SyntheticCameraProvider::SyntheticCameraProvider()
    : SyntheticCameraProvider({{"Synthetic Camera", [] {
                                    const SyntheticCameraOptions options;
                                    return std::make_unique<SyntheticCamera>(
                                        options, CirclingObject(options.width, options.height));
                                }}}) {}

SyntheticCameraProvider::SyntheticCameraProvider(std::vector<Entry> entries)
    : entries(std::move(entries)) {}

void SyntheticCameraProvider::SetCameras(std::vector<Entry> newEntries) {
    std::lock_guard lock(mutex);
    entries = std::move(newEntries);
}

std::vector<std::string> SyntheticCameraProvider::ListCameras() {
    std::lock_guard lock(mutex);
    std::vector<std::string> names;
    for (const Entry& entry : entries) {
        names.push_back(entry.name);
    }
    return names;
}

std::unique_ptr<Camera> SyntheticCameraProvider::Open(int index) {
    Factory factory;
    {
        std::lock_guard lock(mutex);
        // The bounds are checked and the factory copied under the lock. This way, a SetCameras
        // call that replaces entries cannot pull the factory away while it runs.
        if (index < 0 || index >= static_cast<int>(entries.size())) {
            return nullptr;
        }
        factory = entries[index].factory;
    }
    // An entry whose factory is empty opens as nullptr, the same as an index outside the list.
    return factory ? factory() : nullptr;
}

}  // namespace orvex
