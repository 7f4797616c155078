#pragma once

#include <any>
#include <string>
#include <utility>

namespace brindlemark {

/// A backend answer (declared; not sent).
class ServerAnswerEvent {
public:
    ServerAnswerEvent(std::any answer, std::string answerType)
        : AnswerType(std::move(answerType)), Answer(std::move(answer)) {}

    std::string AnswerType;
    std::any Answer;
};

}  // namespace brindlemark
