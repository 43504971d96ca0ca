/*
 * Builds the assessment report as a CompositeReport whose members are page printables, one per
 * ticked page box that has data. makerOf maps each box to its page maker, and memberPages keeps
 * the boxes that have one, in pageBoxes order. The report's factory reads again which pages hold
 * data each time it runs. Only the first body-composition page made carries that section's title.
 * printablePages, offeredPages and pagesLeftOut serve page selection: what can print, what to
 * offer for a record, and which ticked pages have no data.
 */
#include "report/assessment/AssessmentReport.h"

#include "data/AssessmentRecord.h"
#include "report/assessment/BodyCompositionPages.h"
#include "report/assessment/FrontPages.h"

namespace kelvora::report {

namespace {

using reportpages::PageBox;

// The maker of each page the report prints, nullptr for a box without a page of its own
// (a protocol's comparison is printed by its protocol's page). The pages print in the
// order of the page boxes.
PageMaker makerOf(PageBox page)
{
    switch (page) {
    case PageBox::Cover:
        return FrontPages::cover;
    case PageBox::Introduction:
        return FrontPages::introduction;
    case PageBox::Pollock3:
    case PageBox::Pollock7:
    case PageBox::BodyMassIndex:
    case PageBox::Slaughter:
    case PageBox::WaistHip:
    case PageBox::Faulkner:
    case PageBox::Lohman:
    case PageBox::TranWeltman:
        return BodyCompositionPages::make;
    default:
        return nullptr;
    }
}

// The pages with a maker, in printing order.
QVector<PageBox> memberPages()
{
    QVector<PageBox> pages;
    for (const reportpages::PageBoxInfo& box : reportpages::pageBoxes())
        if (makerOf(box.box))
            pages << box.box;
    return pages;
}

bool isBodyComposition(PageBox page)
{
    // A box counts as body composition when its info names a protocol.
    return reportpages::info(page).protocol.has_value();
}

} // namespace

std::shared_ptr<CompositeReport> assessmentReport(const AssessmentRecord& record,
                                                  const reportpages::PageSet& ticked)
{
    // Asked again before every rendering: each one gets fresh pages.
    return std::make_shared<CompositeReport>(record.title(), [record, ticked] {
        const reportpages::PageSet held = record.pagesWithData();
        CompositeReport::Members members;
        bool titled = false;
        for (const PageBox page : memberPages()) {
            if (!ticked.count(page) || !held.count(page))
                continue;
            const bool bodyComposition = isBodyComposition(page);
            // The title flag passes only until a body-composition page is actually made; if a
            // maker returns nothing, the next body-composition page gets the title instead.
            if (auto made = makerOf(page)({page, record, ticked, bodyComposition && !titled})) {
                members.push_back(std::move(made));
                titled = titled || bodyComposition;
            }
        }
        return members;
    });
}

reportpages::PageSet printablePages()
{
    reportpages::PageSet pages;
    for (const PageBox page : memberPages())
        pages.insert(page);
    // A comparison box has no maker, but it is printable when the page of the protocol it compares
    // is printable.
    for (const reportpages::PageBoxInfo& box : reportpages::pageBoxes())
        if (box.comparisonOf && pages.count(*box.comparisonOf))
            pages.insert(box.box);
    return pages;
}

reportpages::PageSet offeredPages(const AssessmentRecord& record, bool mayChangeAssessments)
{
    const reportpages::PageSet printable = printablePages();
    reportpages::PageSet offered;
    // availablePages decides from the settings, the protocol markers and the permission; this
    // keeps only the boxes that can print.
    for (const reportpages::PageBox page : reportpages::availablePages(
             record.settings(), record.protocolMarkers(), mayChangeAssessments))
        if (printable.count(page))
            offered.insert(page);
    return offered;
}

reportpages::PageSet pagesLeftOut(const AssessmentRecord& record,
                                  const reportpages::PageSet& ticked)
{
    const reportpages::PageSet held = record.pagesWithData();
    reportpages::PageSet leftOut;
    // Comparison boxes are not in memberPages, so they are never reported as left out.
    for (const PageBox page : memberPages())
        if (ticked.count(page) && !held.count(page))
            leftOut.insert(page);
    return leftOut;
}

} // namespace kelvora::report
