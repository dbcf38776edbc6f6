// Tests of CArray, CList and CMap: insertion and removal in the middle,
// iteration that removes as it goes, CString keys, and the exception for an
// index outside an array.
#include "win/Collections.h"
#include "win/File.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

std::string Dump(const CArray<int, int>& a) {
  std::string s;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) s += std::to_string(a[i]) + (i + 1 < a.GetSize() ? "," : "");
  return s;
}

TEST(CArray, InsertAtRemoveAtAndSetSize) {
  CArray<int, int> a;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.Add(i), i);
  a.InsertAt(2, 9, 3);
  EXPECT_EQ(Dump(a), "0,1,9,9,9,2,3,4");
  a.RemoveAt(1, 4);
  EXPECT_EQ(Dump(a), "0,2,3,4");
  a.InsertAt(0, -1);
  a.InsertAt(a.GetSize(), 5);
  EXPECT_EQ(Dump(a), "-1,0,2,3,4,5");
  a.InsertAt(8, 7);  // past the end: the gap is filled with 0
  EXPECT_EQ(Dump(a), "-1,0,2,3,4,5,0,0,7");
  a.SetSize(3);
  EXPECT_EQ(Dump(a), "-1,0,2");
  a.SetSize(5, 16);
  EXPECT_EQ(Dump(a), "-1,0,2,0,0");
  EXPECT_EQ(a.GetUpperBound(), 4);
  a.SetAtGrow(6, 8);
  EXPECT_EQ(Dump(a), "-1,0,2,0,0,0,8");
  a.SetAt(0, 1);
  a.ElementAt(1) = 2;
  a[2] = 3;
  EXPECT_EQ(a.GetAt(0) + a.GetAt(1) + a.GetAt(2), 6);
  EXPECT_EQ(a.GetData()[6], 8);
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.GetData(), nullptr);
}

TEST(CArray, AppendCopyAndSelfAppend) {
  CArray<int, int> a, b;
  a.Add(1), a.Add(2);
  b.Add(3);
  EXPECT_EQ(a.Append(b), 2);
  EXPECT_EQ(Dump(a), "1,2,3");
  a.Append(a);
  EXPECT_EQ(Dump(a), "1,2,3,1,2,3");
  b.Copy(a);
  EXPECT_EQ(Dump(b), "1,2,3,1,2,3");
  b.InsertAt(1, &b);
  EXPECT_EQ(b.GetSize(), 12);
  EXPECT_EQ(b[1], 1);
}

TEST(CArray, AddOfOwnElementSurvivesReallocation) {
  CStringArray a;
  a.Add("first");
  for (int i = 0; i < 100; ++i) a.Add(a[0]);
  EXPECT_EQ(a.GetSize(), 101);
  EXPECT_STREQ(a[100], "first");
  a.InsertAt(0, a[50], 40);
  EXPECT_STREQ(a[39], "first");
}

TEST(CArray, IndexOutsideThrowsInvalidArg) {
  CArray<int, int> a;
  a.Add(1);
  auto expectThrow = [](auto&& f) {
    try {
      f();
      ADD_FAILURE() << "no exception";
    } catch (CException* e) {
      EXPECT_NE(dynamic_cast<CInvalidArgException*>(e), nullptr);
      e->Delete();
    }
  };
  expectThrow([&] { (void)a.GetAt(1); });
  expectThrow([&] { (void)a[-1]; });
  expectThrow([&] { a.SetAt(5, 0); });
  expectThrow([&] { a.RemoveAt(0, 2); });
  expectThrow([&] { a.SetSize(-1); });
  EXPECT_EQ(a.GetSize(), 1);
}

TEST(CNamedArrays, HoldTheirTypes) {
  CByteArray bytes;
  bytes.Add(0xFF);
  bytes.SetSize(3);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[2], 0);
  CDWordArray dw;
  dw.Add(0xFFFFFFFFu);
  EXPECT_EQ(dw[0], 0xFFFFFFFFu);
  CPtrArray ptrs;
  ptrs.Add(&dw);
  EXPECT_EQ(ptrs[0], &dw);
  CUIntArray u;
  u.SetAtGrow(2, 7u);
  EXPECT_EQ(u.GetSize(), 3);
}

std::string Dump(const CStringList& l) {
  std::string s;
  for (POSITION pos = l.GetHeadPosition(); pos;) s += std::string(l.GetNext(pos)) + ";";
  return s;
}

TEST(CStringList, IterationWithRemovalOfTheVisitedElement) {
  CStringList l;
  for (const char* t : {"keep1", "drop", "keep2", "drop", "drop", "keep3"}) l.AddTail(t);
  for (POSITION pos = l.GetHeadPosition(); pos;) {
    POSITION current = pos;
    if (l.GetNext(pos) == "drop") l.RemoveAt(current);
  }
  EXPECT_EQ(Dump(l), "keep1;keep2;keep3;");
  EXPECT_EQ(l.GetCount(), 3);

  // Backwards too.
  for (POSITION pos = l.GetTailPosition(); pos;) {
    POSITION current = pos;
    if (l.GetPrev(pos) != "keep2") l.RemoveAt(current);
  }
  EXPECT_EQ(Dump(l), "keep2;");
  EXPECT_EQ(l.GetHead(), l.GetTail());
}

TEST(CStringList, HeadTailInsertFindAndFindIndex) {
  CStringList l;
  l.AddTail("b");
  l.AddHead("a");
  POSITION c = l.AddTail("c");
  l.InsertBefore(c, "b2");
  l.InsertAfter(c, "d");
  l.InsertAfter(nullptr, "e");
  l.InsertBefore(nullptr, "0");
  EXPECT_EQ(Dump(l), "0;a;b;b2;c;d;e;");
  EXPECT_STREQ(l.GetAt(l.FindIndex(4)), "c");
  EXPECT_EQ(l.FindIndex(7), nullptr);
  EXPECT_EQ(l.FindIndex(-1), nullptr);
  l.AddTail("a");
  POSITION first = l.Find("a");
  ASSERT_NE(first, nullptr);
  POSITION second = l.Find("a", first);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(l.Find("a", second), nullptr);
  EXPECT_EQ(l.Find("zz"), nullptr);
  l.SetAt(second, "z");
  EXPECT_STREQ(l.RemoveTail(), "z");
  EXPECT_STREQ(l.RemoveHead(), "0");
  EXPECT_EQ(l.GetSize(), 6);

  CStringList copy(l);
  l.RemoveAll();
  EXPECT_TRUE(l.IsEmpty());
  EXPECT_EQ(Dump(copy), "a;b;b2;c;d;e;");
  copy.AddHead(&copy);  // a list may add itself
  EXPECT_EQ(copy.GetCount(), 12);
  EXPECT_STREQ(copy.GetHead(), "a");
}

TEST(CStringList, EmptyListAccessThrows) {
  CStringList l;
  try {
    l.RemoveHead();
    ADD_FAILURE() << "no exception";
  } catch (CException* e) {
    e->Delete();
  }
  EXPECT_EQ(l.GetHeadPosition(), nullptr);
}

TEST(CPtrList, FindsPointers) {
  int a = 0, b = 0;
  CPtrList l;
  l.AddTail(&a);
  l.AddTail(&b);
  EXPECT_EQ(l.GetAt(l.Find(&b)), &b);
}

TEST(CMap, CStringKeysLookupReplaceRemove) {
  CMap<CString, const CString&, int, int> m;
  m.SetAt("alpha", 1);
  m["beta"] = 2;
  m.SetAt(CString("alpha"), 10);
  int v = 0;
  EXPECT_TRUE(m.Lookup("alpha", v));
  EXPECT_EQ(v, 10);
  EXPECT_FALSE(m.Lookup("ALPHA", v));  // keys are case-sensitive
  EXPECT_EQ(m.GetCount(), 2);
  EXPECT_EQ(m["gamma"], 0);  // operator[] adds a default value
  EXPECT_EQ(m.GetSize(), 3);
  EXPECT_TRUE(m.RemoveKey("beta"));
  EXPECT_FALSE(m.RemoveKey("beta"));
  ASSERT_NE(m.PLookup("gamma"), nullptr);
  EXPECT_STREQ(m.PLookup("gamma")->key, "gamma");
  EXPECT_EQ(m.PLookup("delta"), nullptr);
}

TEST(CMap, IterationVisitsEachOnceAndSurvivesRemovingTheVisited) {
  CMapStringToString m;
  m.InitHashTable(10);
  std::map<std::string, std::string> expected;
  for (int i = 0; i < 500; ++i) {  // enough to grow the table several times
    CString k, v;
    k.Format("key%d", i);
    v.Format("value%d", i);
    m.SetAt(k, v);
    expected[std::string(k)] = std::string(v);
  }
  EXPECT_EQ(m.GetCount(), 500);
  std::map<std::string, std::string> seen;
  CString key, value;
  for (POSITION pos = m.GetStartPosition(); pos;) {
    m.GetNextAssoc(pos, key, value);
    EXPECT_TRUE(seen.emplace(std::string(key), std::string(value)).second) << "visited twice: " << std::string(key);
    if (key.Right(1) == "7") m.RemoveKey(key);  // the one just visited
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(m.GetCount(), 450);
  CString out;
  EXPECT_FALSE(m.Lookup("key17", out));
  EXPECT_TRUE(m.Lookup("key18", out));
  EXPECT_STREQ(out, "value18");

  CMapStringToString copy(m);
  m.RemoveAll();
  EXPECT_EQ(m.GetStartPosition(), nullptr);
  EXPECT_EQ(copy.GetCount(), 450);
}

TEST(CMap, IntegerAndPointerKeys) {
  CMap<int, int, CString, LPCTSTR> m;
  for (int i = -50; i < 50; ++i) m[i * 16] = CString('x', i + 51);
  CString v;
  EXPECT_TRUE(m.Lookup(-800, v));
  EXPECT_EQ(v.GetLength(), 1);
  EXPECT_TRUE(m.Lookup(784, v));
  EXPECT_EQ(v.GetLength(), 100);
  EXPECT_FALSE(m.Lookup(1, v));

  CMapPtrToPtr p;
  int a = 0, b = 0;
  p[&a] = &b;
  void* out = nullptr;
  EXPECT_TRUE(p.Lookup(&a, out));
  EXPECT_EQ(out, &b);
  CMapWordToPtr w;
  w.SetAt(65535, &a);
  EXPECT_TRUE(w.Lookup(65535, out));
  EXPECT_EQ(out, &a);
  CMapStringToPtr sp;
  sp["f"] = &a;
  EXPECT_TRUE(sp.Lookup("f", out));
}

}  // namespace
