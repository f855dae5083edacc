/*
 * Feeds form definitions written as text to ReadForm and checks what a TTestForm holds afterwards.
 * Read adds the class name and the published table, so a test supplies just a form and a text.
 * Accepted definitions are judged by the form's fields, its property values and the handler calls
 * it records. Refused ones are judged by the EReadError thrown, whose message and Pos must both
 * give the same place; most of them are rows of one table that pairs a fixture with its expected
 * position and wording.
 */
#include <gtest/gtest.h>

#include <string>

#include "Controls.h"
#include "Fixtures.h"
#include "FormReader.h"
#include "TestForm.h"

namespace vantrel::test {
namespace {

void Read(TTestForm& form, const std::string& text) {
  ReadForm(form, TTestForm::kClassName, text, TTestForm::Published());
}

TEST(DfmReader, BindsFieldsAndHandlersByName) {
  TTestForm form;
  Read(form, ReadFixture("good.dfm"));
  // Both pointers are asserted, not just expected, because the lines below dereference them and a
  // null would crash the whole run.
  ASSERT_NE(form.Button1, nullptr);
  ASSERT_NE(form.Label1, nullptr);
  EXPECT_EQ(form.Button1->Name, "Button1");
  EXPECT_EQ(form.Button1->Caption, u"Go");
  EXPECT_EQ(form.Button1->Parent()->Name, "Panel1");
  EXPECT_EQ(form.FindComponent("Label1"), form.Label1);  // owned by the form

  // The handlers are invoked directly, without an application. Each records its name and sender in
  // form.calls, which shows that the definition's names were bound to this form's own methods.
  form.Button1->OnClick.Handler(form.Button1);
  form.Label1->OnDblClick.Handler(form.Label1);
  ASSERT_EQ(form.calls.size(), 2u);
  EXPECT_EQ(form.calls[0], std::make_pair(std::string("Button1Click"), static_cast<TObject*>(form.Button1)));
  EXPECT_EQ(form.calls[1], std::make_pair(std::string("Label1DblClick"), static_cast<TObject*>(form.Label1)));
  EXPECT_FALSE(form.Button1->OnDblClick);
  EXPECT_FALSE(form.Label1->OnClick);
}

TEST(DfmReader, ReadsEveryValueForm) {
  TTestForm form;
  // The caption covers the string syntax: a doubled quote stands for one, #65#66 gives AB, the
  // plus sign carries the string onto the next line, and #13#10 between quoted parts gives a line
  // break. Label1 has to be there although nothing below looks at it, since a definition that
  // lacks a declared field is refused.
  Read(form,
       "object TestForm: TTestForm\n"
       "  Caption = 'It''s ' + #65#66 +\n"
       "    'c'#13#10'd'\n"
       "  Left = -5\n"
       "  ClientWidth = +200\n"
       "  Color = 65280\n"
       "  Font.Style = [fsBold, fsItalic]\n"
       "  BorderIcons = []\n"
       "  object Button1: TButton ParentFont = False end\n"
       "  object Label1: TLabel Hint = '' end\n"
       "end\n");
  EXPECT_EQ(form.Caption, u"It's ABc\r\nd");
  EXPECT_EQ(form.Left, -5);
  EXPECT_EQ(form.ClientWidth, 200);
  // 65280 is 0x00FF00: green at full strength, red and blue at zero.
  EXPECT_EQ(form.Color, clLime);
  EXPECT_EQ(form.Font.Style, (TFontStyles{TFontStyle::fsBold, TFontStyle::fsItalic}));
  EXPECT_EQ(form.BorderIcons, TBorderIcons{});
  EXPECT_FALSE(form.Button1->ParentFont);
}

// One refused fixture. Line and column count from 1, and says is a fragment that may stand
// anywhere in the message.
struct Refusal {
  const char* file;
  int line;
  int column;
  const char* says;
};

class RefusedDefinition : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedDefinition, NamesLineColumnAndWhatWasExpected) {
  const Refusal& r = GetParam();
  TTestForm form;
  try {
    // ReadFixture throws a std::runtime_error for a file it cannot open. The catch takes
    // EReadError alone, so a missing fixture fails the test instead of passing as a refusal.
    Read(form, ReadFixture(r.file));
    FAIL() << r.file << " was accepted";
  } catch (const EReadError& e) {
    const std::string where = "line " + std::to_string(r.line) + ", column " + std::to_string(r.column) + ": ";
    EXPECT_EQ(std::string(e.what()).substr(0, where.size()), where) << e.what();
    EXPECT_NE(std::string(e.what()).find(r.says), std::string::npos) << e.what();
    EXPECT_EQ(e.Pos.Line, r.line);
    EXPECT_EQ(e.Pos.Column, r.column);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RefusedDefinition,
    ::testing::Values(
        Refusal{"unterminatedString.dfm", 7, 17, "unterminated string"},
        Refusal{"missingEnd.dfm", 15, 1, "expected 'object' or 'end', found end of text"},
        Refusal{"unknownProperty.dfm", 8, 7, "unknown property 'Colour' of TButton"},
        Refusal{"crlfUnknownProperty.dfm", 8, 7, "unknown property 'Colour' of TButton"},
        Refusal{"unknownClass.dfm", 6, 21, "unknown class 'TEdit'"},
        Refusal{"unknownHandler.dfm", 8, 17, "expected a handler of TTestForm for OnClick, found unknown 'Button9Click'"},
        Refusal{"badInteger.dfm", 2, 17, "malformed integer"},
        Refusal{"integerOutOfRange.dfm", 2, 17, "integer out of range"},
        Refusal{"negativeSize.dfm", 2, 17, "expected an integer of 0 or more for ClientWidth, found integer -200"},
        Refusal{"wrongValueKind.dfm", 3, 18, "expected an integer for ClientHeight, found a string"},
        Refusal{"unknownEnum.dfm", 5, 13,
                "expected one of alNone, alTop, alBottom, alLeft, alRight, alClient for Align, found identifier "
                "'alMiddle'"},
        Refusal{"notBoolean.dfm", 8, 20, "expected True or False for ParentFont, found identifier 'Yes'"},
        Refusal{"missingEquals.dfm", 7, 15, "expected '=' after Caption, found a string"},
        Refusal{"propertyTwice.dfm", 8, 7, "found Caption a second time"},
        Refusal{"missingField.dfm", 1, 1, "TTestForm declares Label1, which the definition lacks"},
        Refusal{"fieldWrongClass.dfm", 10, 20, "expected TLabel for the field Label1, found TButton"},
        Refusal{"wrongRootClass.dfm", 1, 18, "expected class TTestForm, found TOtherForm"},
        Refusal{"duplicateName.dfm", 10, 12, "found 'Button1' a second time"},
        Refusal{"duplicateTabOrder.dfm", 12, 18, "expected a TabOrder of its own, found 0, already Button1's"},
        Refusal{"childOfLabel.dfm", 13, 7, "a TLabel cannot hold other controls"},
        Refusal{"propertyAfterObject.dfm", 14, 5, "expected 'object' or 'end', found identifier 'Caption'"},
        Refusal{"textAfterEnd.dfm", 16, 1, "expected end of text after the root object's 'end', found identifier 'end'"},
        Refusal{"badCharCode.dfm", 7, 21, "character code out of range"},
        Refusal{"illFormedUtf8.dfm", 7, 17, "not well-formed UTF-8"},
        Refusal{"danglingPlus.dfm", 8, 7, "expected a string after '+', found identifier 'OnClick'"},
        Refusal{"unclosedSet.dfm", 9, 7, "expected ',' or ']' in a set, found identifier 'OnClick'"},
        Refusal{"strayCharacter.dfm", 7, 21, "unexpected character ';'"},
        Refusal{"columnsCountCharacters.dfm", 7, 22, "expected a property, 'object' or 'end', found '='"}),
    [](const auto& p) {
      // Test names may not contain a dot, so missingEnd.dfm becomes missingEnd. Two fixtures that
      // differ only after the first dot would clash.
      std::string name = p.param.file;
      return name.substr(0, name.find('.'));
    });

// A definition nested past any window's needs is refused, not recursed into.
TEST(DfmReader, RefusesDeepNesting) {
  std::string text = "object TestForm: TTestForm\n";
  // No panel is closed, so the refusal has to come on the way down, before the text runs out.
  for (int i = 0; i < 40; ++i) text += "object P" + std::to_string(i) + ": TPanel\n";
  TTestForm form;
  try {
    Read(form, text);
    FAIL() << "accepted";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Pos.Line, 33);
    EXPECT_NE(std::string(e.what()).find("nested too deeply"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace vantrel::test
