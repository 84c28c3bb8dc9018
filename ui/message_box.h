#pragma once
// Message and input boxes: the one way the program asks or tells the user something in a box.
// Styles and answers use the classic message-box values, so callers read like the windows they
// come from: style = buttons + icon + default button + modality.

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// Buttons.
inline constexpr int32_t kOkOnly = 0;
inline constexpr int32_t kOkCancel = 1;
inline constexpr int32_t kAbortRetryIgnore = 2;
inline constexpr int32_t kYesNoCancel = 3;
inline constexpr int32_t kYesNo = 4;
inline constexpr int32_t kRetryCancel = 5;
// Icons.
inline constexpr int32_t kIconStop = 16;
inline constexpr int32_t kIconQuestion = 32;
inline constexpr int32_t kIconExclamation = 48;
inline constexpr int32_t kIconInformation = 64;
// Default button.
inline constexpr int32_t kDefaultButton2 = 256;
inline constexpr int32_t kDefaultButton3 = 512;
// Modality.
inline constexpr int32_t kSystemModal = 4096;

// Answers.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerAbort = 3;
inline constexpr int kAnswerRetry = 4;
inline constexpr int kAnswerIgnore = 5;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// The buttons, icon and modality packed into one style value.
int32_t buttonsOf(int32_t style);
int32_t iconOf(int32_t style);
bool isSystemModal(int32_t style);
// The answer of the default button of a style (first button unless 256 or 512 says otherwise).
int defaultAnswer(int32_t style);

// Texts are Windows-1252, as everywhere inside the program.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box and returns the answer of the button pressed. While boxes are held
    // (HeldBoxes below), a box with the OK button alone is kept, answered OK at once, and shows
    // when the hold lets it.
    int show(const std::string& prompt, int32_t style, const std::string& title);
    // Asks for a line of text; nullopt when cancelled.
    virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                             const std::string& initial) = 0;
    virtual void beep() = 0;

  protected:
    virtual int showNow(const std::string& prompt, int32_t style, const std::string& title) = 0;

  private:
    friend class HeldBoxes;
    struct Held {
        std::string prompt;
        int32_t style = 0;
        std::string title;
    };
    std::vector<Held>* held_ = nullptr;
};

// Boxes that only tell, kept while a step runs during which other tills wait (under the writer
// lock), and shown once the caller has let go: by showHeld, or when the holder ends (not while an
// exception leaves it, which is told on its own). A box that asks shows at once.
class HeldBoxes {
  public:
    explicit HeldBoxes(MessageBoxes& boxes) : boxes_(boxes) {}
    ~HeldBoxes();
    HeldBoxes(const HeldBoxes&) = delete;
    HeldBoxes& operator=(const HeldBoxes&) = delete;

    // Runs `step` with the telling boxes it shows kept.
    template <typename Step>
    auto during(Step&& step) {
        const Holding holding(*this);
        return step();
    }
    // The boxes kept so far, shown in their order.
    void showHeld();

  private:
    class Holding {
      public:
        explicit Holding(HeldBoxes& holder) : boxes_(holder.boxes_), before_(boxes_.held_) {
            boxes_.held_ = &holder.held_;
        }
        ~Holding() { boxes_.held_ = before_; }
        Holding(const Holding&) = delete;
        Holding& operator=(const Holding&) = delete;

      private:
        MessageBoxes& boxes_;
        std::vector<MessageBoxes::Held>* before_;
    };

    MessageBoxes& boxes_;
    std::vector<MessageBoxes::Held> held_;
    int exceptionsAtStart_ = std::uncaught_exceptions();
};

// What a headless box saw.
struct ShownBox {
    std::string prompt;
    std::string title;
    int32_t style = 0;
    bool beepedBefore = false;  // a beep() came right before the box
};

// Headless boxes for tests and batch runs: every box is recorded and answered at once from a
// queue that the test fills; an empty queue answers with the style's default button.
class HeadlessMessageBoxes : public MessageBoxes {
  public:
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& initial) override;
    void beep() override;

    void queueAnswer(int answer) { answers_.push_back(answer); }
    void queueInput(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }
    // Runs while a box is shown, before it is answered: lets a test act "while the user reads".
    std::function<void(const ShownBox&)> onShow;

    const std::vector<ShownBox>& shown() const { return shown_; }
    int beeps() const { return beeps_; }
    void clear();

  protected:
    int showNow(const std::string& prompt, int32_t style, const std::string& title) override;

  private:
    std::deque<int> answers_;
    std::deque<std::optional<std::string>> inputs_;
    std::vector<ShownBox> shown_;
    int beeps_ = 0;
    bool pendingBeep_ = false;
};

}  // namespace ui
