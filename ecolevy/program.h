// The program: information screen, desktop, menu bar, entry screens, lists,
// results table and pie charts, drawn into a text screen and driven by keys.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "ecolevy/compute.h"
#include "ecolevy/datafile.h"
#include "ecolevy/platform/keys.h"
#include "ecolevy/platform/screen.h"

namespace ecolevy {

class GraphicsDevice;

// Thrown to end the program with an exit code.
struct ProgramEnd {
  int code;
};

// Program texts are written in UTF-8 here and shown in the code page.
std::string CP(std::string_view utf8);

enum class EntryMode { kAdding, kChanging };

class Program {
 public:
  Program(TextScreen& screen, KeyInput& keys, std::filesystem::path directory = ".");

  // Runs until the program ends; returns its exit code. File errors escape
  // as FileError.
  int RunProgram();

  // The shell.
  void DrawDesktop();
  void RunMenuBar();
  void OpenPopup(int left, int top, int right, int bottom);
  void ClosePopup(int left, int top, int right, int bottom);
  void DrawDoubleFrame(int width, int height);
  void SetCursorShape(int start, int end) { screen_.SetCursorShape(start, end); }
  void ShowInformationScreen();

  // Entry screens and lists.
  void EnterResources(EntryMode mode, std::size_t index = 0);
  void EnterByProducts(EntryMode mode, std::size_t index = 0);
  void ListResources();
  void ListByProducts();
  void ShowEmptyListNotice();
  void EnterUnitPrices();
  void EnterProducedQuantities();
  void PickObservedByProduct();
  void EnterObservedAmounts(const std::string& name);

  // Results.
  void ShowResultsTable();
  void ComputePenalties();
  void ComputeTotalCosts();
  void ShowPieCharts();

  // The graphics screen of the charts; without one the charts end the program.
  void SetGraphics(GraphicsDevice* graphics) { graphics_ = graphics; }

  const QuarterResults& Results() const { return results_; }
  int ResourceCount() const { return resource_count_; }
  int ByProductCount() const { return by_product_count_; }

 private:
  TextScreen& screen_;
  KeyInput& keys_;
  GraphicsDevice* graphics_ = nullptr;
  QuarterResults results_;

  void CreateDataFiles();
  void DrawTitles(int selected);
  bool RunPullDown(int title);
  void RunItem(int title, int item);
  void DrawPullDown(int title, int current);
  // Marks window row y, across the window, as the selection.
  void MarkSelectedRow(int y);

  void OpenEntryPopup(int left, int top, int right, int bottom, int width, int height, std::string_view title);
  void Label(int row, std::string_view text);
  // Clears a field in black and the rest of its row inside the frame.
  void ClearField(int fromCol, int toCol, int row);
  // Characters that fit from window column x to the frame line.
  std::size_t RoomBeforeFrame(int x) const;
  std::string ReadText(int x, int y);
  double ReadReal(int x, int y, int fromCol, int toCol);
  std::int16_t ReadInteger(int x, int y, int fromCol, int toCol);
  std::string ReadNumberText(int x, int y, int fromCol, int toCol, bool retry);
  // Writes at window position x, y up to the window's right edge; the cells
  // it does not cover up to that edge show under (blanks past its end), so
  // values written left to right leave nothing of a longer one before them.
  void WriteAt(int x, int y, std::string_view bytes, std::string_view under = {});
  void DrawKeyLine();
  void DrawListHeader(int left, int right, std::initializer_list<std::pair<int, std::string_view>> texts);
  // A list window loop; draw(row, index) writes one record's columns;
  // returns when ESC is read.
  template <typename DrawRow, typename OnF4>
  void RunList(int left, int right, const RecordFile& file, DrawRow drawRow, OnF4 onF4);
  void QuarterPopup(std::string_view title);

  RecordFile resources_file_;
  RecordFile by_products_file_;
  RecordFile amounts_file_;
  int frame_right_ = TextScreen::kCols;  // screen column of the entry popup's frame line
  int resource_count_ = 0;
  int by_product_count_ = 0;
  Quarters unit_price_{};
  std::array<std::int16_t, 4> produced_quantity_{};
};

}  // namespace ecolevy
