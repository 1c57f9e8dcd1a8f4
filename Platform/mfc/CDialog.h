// A modal dialog built from its template (a DialogTemplate registered by the
// module that owns it) and worked by the front end.
#pragma once

#include "CWnd.h"
#include "DialogTemplate.h"

class CDataExchange;

class CDialog : public CWnd
{
  public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    CDialog(const wchar_t* templateName, CWnd* parent = nullptr);
    ~CDialog() override;

    // IDOK, IDCANCEL or another EndDialog result; -1 when the template is not
    // found in the current module's resources.
    virtual INT_PTR DoModal();
    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // What the front end works with while the dialog runs.
    const DialogTemplate* GetTemplate() const { return m_template; }
    bool IsEnded() const { return m_ended; }
    int GetResult() const { return m_result; }
    CWnd* GetOwner() const { return m_owner; }

  protected:
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();

    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

  private:
    const DialogTemplate* m_template = nullptr;
    CWnd* m_owner = nullptr;
    bool m_ended = false;
    int m_result = -1;

    friend class DialogDriver;
};
