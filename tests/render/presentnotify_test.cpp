#include "base/presentnotify.h"

#include "base/interact3d.h"
#include "render/support/testhandle.h"

using namespace render;
using namespace test;
using testing::ElementsAre;

namespace
{

class CRecordingListener : public IPresentNotifyInterfae
{
public:
    CRecordingListener(std::vector<int>& calls, int id, uint32_t result) : m_Calls(calls), m_Id(id), m_Result(result) {}

    uint32_t Notify() override
    {
        m_Calls.push_back(m_Id);
        return m_Result;
    }

private:
    std::vector<int>& m_Calls;
    const int m_Id;
    const uint32_t m_Result;
};

// Notes the render base's stored width at each call, which must still be the old one.
class CSizeListener : public I3DUIActionInterface
{
public:
    explicit CSizeListener(IRenderBase& base) : m_Base(base) {}

    void OnViewChanged() override {}
    void OnWindowSizeChanged() override { m_vecStoredWidths.push_back(m_Base.GetWindowWidth()); }

    std::vector<uint32_t> m_vecStoredWidths;

private:
    IRenderBase& m_Base;
};

} // namespace

TEST(PresentNotify, NotifiesEachRegistrationInOrderWhateverItReturns)
{
    CPresentNotify notify;
    EXPECT_EQ(notify.NotifyAll(), RENDER_OK);

    std::vector<int> calls;
    const auto first = std::make_shared<CRecordingListener>(calls, 1, RENDER_ERR_DRAW);
    ASSERT_EQ(notify.Register(first), RENDER_OK);
    ASSERT_EQ(notify.Register(std::make_shared<CRecordingListener>(calls, 2, RENDER_OK)), RENDER_OK);
    ASSERT_EQ(notify.Register(first), RENDER_OK);
    EXPECT_EQ(notify.NotifyAll(), RENDER_OK);
    EXPECT_THAT(calls, ElementsAre(1, 2, 1));
}

TEST(Interact3D, TellsItsListenersOfANewWindowSizeBeforeItIsStored)
{
    EXPECT_THROW(C3DInteract(std::weak_ptr<IRenderBase>()), const char*);

    CTestHandle handle(RENDER_TYPE_GDI, 200, 100);
    const auto interact = std::make_shared<C3DInteract>(handle.Factory().m_pRenderBase);
    const auto listener = std::make_shared<CSizeListener>(handle.Base());
    ASSERT_EQ(interact->AddListener(listener), RENDER_OK);
    ASSERT_NE(listener->m_pViewBlock, nullptr);
    EXPECT_EQ(listener->m_pViewBlock->view, IDENTITY_MAT4);

    handle.Window().Resize(150, 100);
    EXPECT_TRUE(handle.Base().IsWindowSizeChanged());
    EXPECT_FALSE(handle.Base().IsWindowSizeChanged());
    EXPECT_THAT(listener->m_vecStoredWidths, ElementsAre(200U));
    EXPECT_EQ(handle.Base().GetWindowWidth(), 150U);
}
