#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// A vector of trivially copyable values that keeps its first N elements inline, so the common
// small case (an object's few components) needs no heap memory.
template <typename T, std::size_t N>
class InlineVector {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    InlineVector() = default;
    InlineVector(const InlineVector&) = delete;
    InlineVector& operator=(const InlineVector&) = delete;
    ~InlineVector() {
        if (data_ != inline_) delete[] data_;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

    void push_back(const T& value) {
        if (size_ == capacity_) Grow();
        data_[size_++] = value;
    }

    void insert(std::size_t index, const T& value) {
        if (size_ == capacity_) Grow();
        std::copy_backward(data_ + index, data_ + size_, data_ + size_ + 1);
        data_[index] = value;
        ++size_;
    }

    void erase(std::size_t index) {
        std::copy(data_ + index + 1, data_ + size_, data_ + index);
        --size_;
    }

    // Index of the first element equal to value, or size() when there is none.
    std::size_t find(const T& value) const {
        return static_cast<std::size_t>(std::find(begin(), end(), value) - begin());
    }

    void clear() { size_ = 0; }

private:
    void Grow() {
        const std::size_t capacity = capacity_ * 2;
        T* data = new T[capacity];
        std::copy(data_, data_ + size_, data);
        if (data_ != inline_) delete[] data_;
        data_ = data;
        capacity_ = capacity;
    }

    T inline_[N]{};
    T* data_ = inline_;
    std::size_t size_ = 0;
    std::size_t capacity_ = N;
};

}  // namespace engine
