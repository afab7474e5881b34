#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "tracking/Camera.h"

namespace orvex {

// One object of a generated frame: a filled shape inside area.
struct SyntheticObject {
    enum class Shape { Rectangle, Disc };
    cv::Rect area;
    Shape shape = Shape::Rectangle;
    cv::Scalar colour{0, 0, 0};  // BGR
};

// What one generated frame shows: a plain background and objects on it,
// drawn in list order.
struct SyntheticScene {
    cv::Scalar background{255, 255, 255};  // BGR
    std::vector<SyntheticObject> objects;
};

// The scene of frame number n (0 for the first frame delivered).
using SceneScript = std::function<SyntheticScene(std::uint64_t frameNumber)>;

// The same scene in every frame.
SceneScript StillScene(SyntheticScene scene);
// scenes[n % size] for frame n; a plain white background when scenes is empty.
SceneScript SceneSequence(std::vector<SyntheticScene> scenes);
// One dark square going round the picture's centre, one turn in 120 frames.
SceneScript CirclingObject(int width, int height);

// Draws scene into a new 8-bit BGR picture of the given size.
cv::Mat DrawScene(const SyntheticScene& scene, int width, int height);

struct SyntheticCameraOptions {
    int width = 320;
    int height = 240;
    // Frames per second to pace Read at; 0 delivers as fast as asked.
    double framesPerSecond = 0;
    // After this many frames Read delivers nothing; 0 = no end.
    std::uint64_t frameLimit = 0;
    // Soft edges and sensor noise, as a real camera has them: the picture is
    // blurred with a Gaussian of edgeBlur pixels, then each channel gets
    // Gaussian noise of standard deviation noise (the same for every run).
    double edgeBlur = 0;
    double noise = 0;
};

// A camera that plays generated frames, for tests and benchmarks.
class SyntheticCamera : public Camera {
public:
    SyntheticCamera(SyntheticCameraOptions options, SceneScript script);

    bool Read(cv::Mat& frame) override;
    int Width() const override;
    int Height() const override;
    // Frame n was taken at n / rate seconds, rate being framesPerSecond or
    // 30 when the camera is not paced: the same times however fast it is read.
    double FrameTime() const override { return frameTime; }
    double NominalFrameRate() const override;

    // Frames delivered so far; may be read from any thread.
    std::uint64_t FramesDelivered() const;

private:
    const SyntheticCameraOptions options;
    const SceneScript script;
    std::atomic<std::uint64_t> framesDelivered{0};
    std::chrono::steady_clock::time_point nextFrameTime{};
    double frameTime = 0;
};

// Lists synthetic cameras by name and opens them. The list can be changed
// at any time, as cameras come and go.
class SyntheticCameraProvider : public CameraProvider {
public:
    using Factory = std::function<std::unique_ptr<Camera>()>;
    struct Entry {
        std::string name;
        Factory factory;
    };

    // One "Synthetic Camera", 320 x 240, with a circling object.
    SyntheticCameraProvider();
    explicit SyntheticCameraProvider(std::vector<Entry> entries);

    void SetCameras(std::vector<Entry> entries);

    std::vector<std::string> ListCameras() override;
    // nullptr for an index outside the list.
    std::unique_ptr<Camera> Open(int index) override;

private:
    mutable std::mutex mutex;
    std::vector<Entry> entries;
};

}  // namespace orvex
