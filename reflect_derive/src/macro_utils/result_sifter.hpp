// Collects the outcomes of many fallible steps: every value in arrival order,
// and every error merged into one, so one expansion reports every faulty
// field or variant at once.
#pragma once

#include <optional>
#include <utility>

#include "syntax/parse/error.hpp"
#include "syntax/support/vec.hpp"

namespace zent::macro_utils {

template <class T>
class ResultSifter {
 public:
  void sift_value(T value) { values_.push_back(std::move(value)); }

  void sift_error(syntax::Error error) {
    if (error_)
      error_->combine(std::move(error));
    else
      error_ = std::move(error);
  }

  // Runs `step`, which returns a T or throws syntax::Error, and sifts its
  // outcome.
  template <class F>
  void sift(F&& step) {
    try {
      sift_value(step());
    } catch (syntax::Error& e) {
      sift_error(std::move(e));
    }
  }

  // The values in arrival order, or the merged error, thrown.
  syntax::Vec<T> finish() && {
    if (error_) throw std::move(*error_);
    return std::move(values_);
  }

 private:
  syntax::Vec<T> values_;
  std::optional<syntax::Error> error_;
};

}  // namespace zent::macro_utils
