#include "link/framecodec.h"
#include "link/responserouter.h"

#include <gtest/gtest.h>

using namespace kapstat::link;
using kapstat::device::ResponseBytes;

TEST(ResponseRouter, RunsGeneralRowsFirstThenByOperationThenByStep)
{
    ResponseRouter router;
    QStringList trace;
    router.on(0x07, OperationName::Calibration, 2,
              [&](const ResponseBytes&, const Operation&) { trace << "op+step"; });
    router.onStep(0x07, 2, [&](const ResponseBytes&, const Operation&) { trace << "step"; });
    router.on(0x07, OperationName::Calibration,
              [&](const ResponseBytes&, const Operation&) { trace << "op"; });
    router.onCode(0x07, [&](const ResponseBytes&, const Operation&) { trace << "any"; });
    router.on(0x07, OperationName::Live,
              [&](const ResponseBytes&, const Operation&) { trace << "other op"; });

    const ResponseBytes frame = framecodec::response(0x07, {});
    EXPECT_TRUE(router.dispatch(frame, {OperationName::Calibration, 2}));
    EXPECT_EQ(trace, (QStringList{"any", "step", "op", "op+step"}));

    trace.clear();
    router.dispatch(frame, {OperationName::Calibration, 1});
    EXPECT_EQ(trace, (QStringList{"any", "op"}));
    EXPECT_FALSE(router.dispatch(framecodec::response(0x55, {}), {OperationName::Calibration, 1}));
}

TEST(ResponseRouter, AStopKeepsTheMoreSpecificRowsFromRunning)
{
    ResponseRouter router;
    QStringList trace;
    router.onCode(0x0A, [&](const ResponseBytes&, const Operation&) {
        trace << "decode";
        return RouteFlow::Stop;
    });
    router.on(0x0A, OperationName::Status,
              [&](const ResponseBytes&, const Operation&) { trace << "stan"; });
    router.dispatch(framecodec::response(0x0A, {}), {OperationName::Status, 4});
    EXPECT_EQ(trace, QStringList{"decode"});
}

TEST(ResponseRouter, FinishRunsTheWrapUpsOfTheOperation)
{
    ResponseRouter router;
    QStringList trace;
    router.onFinish(OperationName::Configuration, 1,
                    [&](const Operation&) { trace << "read failed"; });
    router.onFinish(OperationName::Configuration, 3,
                    [&](const Operation&) { trace << "close editor"; });
    router.onFinish(OperationName::Records, [&](const Operation&) { trace << "close message"; });
    router.finish({OperationName::Configuration, 3});
    router.finish({OperationName::Records, 7});
    router.finish({OperationName::Status, 1});
    EXPECT_EQ(trace, (QStringList{"close editor", "close message"}));
}
