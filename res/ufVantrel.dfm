object Form70: TForm70
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSizeable
  Caption = 'Zorvik - 快速設定屏幕解像'
  ClientHeight = 270
  ClientWidth = 476
  Color = clWhite
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  Position = poMainFormCenter
  PixelsPerInch = 96
  TextHeight = 13
  object Shape1: TShape
    Left = 0
    Top = 0
    Width = 476
    Height = 1
    Align = alTop
    Pen.Color = clBlue
  end
  object Shape2: TShape
    Left = 0
    Top = 269
    Width = 476
    Height = 1
    Align = alBottom
    Pen.Color = clBlue
  end
  object Shape3: TShape
    Left = 475
    Top = 1
    Width = 1
    Height = 268
    Align = alRight
    Pen.Color = clBlue
  end
  object Shape4: TShape
    Left = 0
    Top = 1
    Width = 1
    Height = 268
    Align = alLeft
    Pen.Color = clBlue
  end
  object Panel3: TPanel
    Left = 1
    Top = 1
    Width = 474
    Height = 268
    Align = alClient
    BevelOuter = bvRaised
    Color = clBtnFace
    ParentBackground = True
    TabOrder = 0
    object Button2: TButton
      Left = 16
      Top = 16
      Width = 217
      Height = 49
      Caption = '800 x 600'
      Font.Charset = ANSI_CHARSET
      Font.Color = clWindowText
      Font.Height = -24
      Font.Name = 'Arial Narrow'
      Font.Style = []
      ParentFont = False
      TabOrder = 0
      OnClick = Button1Click
    end
    object Button1: TButton
      Left = 239
      Top = 16
      Width = 217
      Height = 49
      Caption = '1024 x 768'
      Font.Charset = ANSI_CHARSET
      Font.Color = clWindowText
      Font.Height = -24
      Font.Name = 'Arial Narrow'
      Font.Style = []
      ParentFont = False
      TabOrder = 1
      OnClick = Button1Click
    end
    object Button3: TButton
      Left = 16
      Top = 71
      Width = 217
      Height = 49
      Caption = '1280 x 720'
      Font.Charset = ANSI_CHARSET
      Font.Color = clWindowText
      Font.Height = -24
      Font.Name = 'Arial Narrow'
      Font.Style = []
      ParentFont = False
      TabOrder = 2
      OnClick = Button1Click
    end
    object Button4: TButton
      Left = 239
      Top = 71
      Width = 217
      Height = 49
      Caption = '1280 x 1024'
      Font.Charset = ANSI_CHARSET
      Font.Color = clWindowText
      Font.Height = -24
      Font.Name = 'Arial Narrow'
      Font.Style = []
      ParentFont = False
      TabOrder = 3
      OnClick = Button1Click
    end
    object Button5: TButton
      Left = 16
      Top = 126
      Width = 217
      Height = 49
      Caption = '1920 x 1080'
      Font.Charset = ANSI_CHARSET
      Font.Color = clWindowText
      Font.Height = -24
      Font.Name = 'Arial Narrow'
      Font.Style = []
      ParentFont = False
      TabOrder = 4
      OnClick = Button1Click
    end
    object Button6: TButton
      Left = 239
      Top = 126
      Width = 217
      Height = 49
      Caption = '2560 x 1440'
      Font.Charset = ANSI_CHARSET
      Font.Color = clWindowText
      Font.Height = -24
      Font.Name = 'Arial Narrow'
      Font.Style = []
      ParentFont = False
      TabOrder = 5
      OnClick = Button1Click
    end
    object Panel1: TPanel
      Left = 1
      Top = 191
      Width = 472
      Height = 76
      Align = alBottom
      BevelOuter = bvNone
      Color = clBtnFace
      ParentBackground = True
      TabOrder = 6
      object imgLogo: TImage
        Left = 0
        Top = 0
        Width = 67
        Height = 76
        Hint = 'Double Click 進入Zorvik'
        Align = alLeft
        ParentShowHint = False
        Picture.ResourceName = 'LOGO'
        Proportional = True
        ShowHint = True
        Stretch = True
        Transparent = True
        OnDblClick = imgLogoDblClick
      end
      object Panel2: TPanel
        Left = 67
        Top = 0
        Width = 405
        Height = 76
        Align = alClient
        BevelOuter = bvNone
        Color = clBtnFace
        ParentBackground = True
        TabOrder = 0
        object txtWebAddr: TLabel
          Left = 0
          Top = 44
          Width = 405
          Height = 32
          Align = alBottom
          AutoSize = True
          Caption = 'www.zorvik.example'
          Font.Charset = ANSI_CHARSET
          Font.Color = clLime
          Font.Height = -24
          Font.Name = 'Ebrima'
          Font.Style = []
          ParentFont = False
          Transparent = True
          OnDblClick = imgLogoDblClick
        end
        object txtGPU: TLabel
          Left = 0
          Top = 12
          Width = 405
          Height = 32
          Align = alBottom
          AutoSize = True
          Caption = '支持GPU通用公共授權'
          Font.Charset = ANSI_CHARSET
          Font.Color = clAqua
          Font.Height = -32
          Font.Name = 'DFKai-SB'
          Font.Style = []
          ParentFont = False
          Transparent = True
        end
      end
    end
  end
end
