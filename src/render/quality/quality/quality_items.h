#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "render/quality/quality/quality_data.h"
#include "runtime/graphics/quality_settings.h"

namespace velk::Quarv::Quality {

/// One knob of the quality model: it applies one row of its table, chosen by a quality index in
/// [`QualityStart`, `QualityStart` + `QualityCount` - 1]. Without a table (count -1) or with an empty one it ignores
/// every request. Main thread only.
class QualityItemBase {
public:
    virtual ~QualityItemBase() = default;

    virtual void Init(QualityMgr& mgr) { m_Mgr = &mgr; }
    virtual void InitData(const Value& data) = 0;
    /// Applies `quality`, already kept in range; the base only stores it.
    virtual void SetQualityImpl(int quality, bool force, bool bOpen);
    /// Keeps `quality` in range and applies it when forced or when it differs from the applied one.
    virtual void SetQuality(int quality, bool force, bool bOpen);
    /// For messages.
    virtual std::string_view TypeName() const = 0;

    int Quality() const { return m_Quality; }
    int QualityStart() const { return m_QualityStart; }
    int QualityCount() const { return m_QualityCount; }
    static QualityPlatform CurPlatform() { return QualityPlatform::Android; }
    /// Whether the applied quality changed.
    bool SetQualityAndCheckChange(int quality, bool force, bool bOpen);

protected:
    /// True (after `warning`) when the item is closed: it then applies nothing.
    bool IsClosed(bool bOpen, std::string_view warning) const;

    QualityMgr* m_Mgr = nullptr;
    int m_Quality = -1;
    int m_QualityStart = 0;
    int m_QualityCount = -1;
};

/// The name of a row type in messages.
template <class T>
std::string_view RowTypeName();

/// An item over a table of `T` rows.
template <class T>
class QualityItemCommonData : public QualityItemBase {
public:
    void InitData(const Value& data) override;

    const std::vector<T>& Datas() const { return m_Datas; }

protected:
    const T& Row(int quality) const { return m_Datas[static_cast<std::size_t>(quality - m_QualityStart)]; }

    std::vector<T> m_Datas;
};

class QIFrameRate final : public QualityItemCommonData<int> {
public:
    std::string_view TypeName() const override { return "QIFrameRate"; }
    void SetQualityImpl(int quality, bool force, bool bOpen) override;
};

class QIResolution final : public QualityItemCommonData<QDataResolution> {
public:
    void Init(QualityMgr& mgr) override;
    std::string_view TypeName() const override { return "QIResolution"; }
    void SetQualityImpl(int quality, bool force, bool bOpen) override;

    /// 1 when the screen is within the cap or a cap is below 1; else the larger of the two side ratios when it is
    /// below 0.9, otherwise 1.
    static float CalculateResolutionScale(int w, int h, int maxW, int maxH);

    int m_OriginalWidth = 0;
    int m_OriginalHeight = 0;
};

class QITexture final : public QualityItemCommonData<QDataTexture> {
public:
    std::string_view TypeName() const override { return "QITexture"; }
    void SetQualityImpl(int quality, bool force, bool bOpen) override;
};

class QIScene final : public QualityItemCommonData<QDataScene> {
public:
    std::string_view TypeName() const override { return "QIScene"; }
    void SetQualityImpl(int quality, bool force, bool bOpen) override;
};

class QIRenderQuality final : public QualityItemCommonData<QDataRenderQuality> {
public:
    std::string_view TypeName() const override { return "QIRenderQuality"; }
    void SetQualityImpl(int quality, bool force, bool bOpen) override;
};

class QIShadow final : public QualityItemCommonData<QDataShadow> {
public:
    std::string_view TypeName() const override { return "QIShadow"; }
    void SetQualityImpl(int quality, bool force, bool bOpen) override;
};

class QIPostEffect final : public QualityItemCommonData<QDataPostEffect> {
public:
    std::string_view TypeName() const override { return "QIPostEffect"; }
    void SetQualityImpl(int quality, bool force, bool bOpen) override;
};

class QIAntiAliasing final : public QualityItemCommonData<int> {
public:
    std::string_view TypeName() const override { return "QIAntiAliasing"; }
    void SetQualityImpl(int quality, bool force, bool bOpen) override;
};

class QIAnisotropic final : public QualityItemCommonData<int> {
public:
    std::string_view TypeName() const override { return "QIAnisotropic"; }
    void SetQualityImpl(int quality, bool force, bool bOpen) override;
};

/// Writes one quality group of the effect manager: `Self` 0, `Scene` 1 or `Others` 2.
class QIEffect final : public QualityItemCommonData<QDataEffect> {
public:
    static std::unique_ptr<QualityItemBase> CreateItemImpl(QualityMgr& mgr, int type);
    static std::unique_ptr<QualityItemBase> CreateItemSelf(QualityMgr& mgr) { return CreateItemImpl(mgr, 0); }
    static std::unique_ptr<QualityItemBase> CreateItemScene(QualityMgr& mgr) { return CreateItemImpl(mgr, 1); }
    static std::unique_ptr<QualityItemBase> CreateItemOthers(QualityMgr& mgr) { return CreateItemImpl(mgr, 2); }

    std::string_view TypeName() const override { return "QIEffect"; }
    void SetQualityImpl(int quality, bool force, bool bOpen) override;

    int m_Qualitytype = 0;
};

class QIGrass final : public QualityItemCommonData<QDataGrass> {
public:
    std::string_view TypeName() const override { return "QIGrass"; }
    void SetQualityImpl(int quality, bool force, bool bOpen) override;
};

class QIEffectCount final : public QualityItemCommonData<int> {
public:
    std::string_view TypeName() const override { return "QIEffectCount"; }
    void SetQualityImpl(int quality, bool force, bool bOpen) override;
};

/// A count kept in {min, max}: the quality is the count itself.
class QICommonCountLimit final : public QualityItemBase {
public:
    std::string_view TypeName() const override { return "QICommonCountLimit"; }
    /// An int array of at least two entries with max >= min; anything else installs nothing.
    void InitData(const Value& data) override;
    void SetQualityImpl(int quality, bool force, bool bOpen) override;

    int m_QualityMin = 0;
    int m_QualityMax = 0;
};

/// Writes both actor types of the actor level-of-detail manager, whatever its own type (`Player` 0, `NPC` 1).
class QIActor final : public QualityItemCommonData<QDataEffect> {
public:
    static std::unique_ptr<QualityItemBase> CreateItemImpl(QualityMgr& mgr, int type);
    static std::unique_ptr<QualityItemBase> CreateItemPlayer(QualityMgr& mgr) { return CreateItemImpl(mgr, 0); }
    static std::unique_ptr<QualityItemBase> CreateItemNpc(QualityMgr& mgr) { return CreateItemImpl(mgr, 1); }

    std::string_view TypeName() const override { return "QIActor"; }
    void SetQualityImpl(int quality, bool force, bool bOpen) override;

    int m_Qualitytype = 0;
};

class QIBonesBlend final : public QualityItemCommonData<SkinWeights> {
public:
    std::string_view TypeName() const override { return "QIBonesBlend"; }
    void SetQualityImpl(int quality, bool force, bool bOpen) override;
};

}  // namespace velk::Quarv::Quality
